"""An archive of trials on a Dask cluster: one table over many files, read by the cluster's workers.

    from kelvane import dask as kd
    table = kd.read_table("measures", "/archive/trials")                   # a LocalCluster on this machine
    table = kd.read_table("measures", "/archive/trials", scheduler="tcp://lab-server:8786")

The files are read in batches, each batch by one worker with
:func:`kelvane.read_table`; the result is the table that call gives over all
the files, in the same order.
"""

from __future__ import annotations

import contextlib
from typing import Iterator, Optional

import pandas as pd

from ._tables import Markers, PathsOrFolders, files, read_table as _read_table


def _read_batch(paths: list[str], table: str, label: Optional[str], jobs: int, events: str,
                clinical: bool, markers: Markers = None) -> pd.DataFrame:
    return _read_table(table, paths, label=label, jobs=jobs, events=events, clinical=clinical, markers=markers)


def _batches(paths: list[str], batch_size: int) -> list[list[str]]:
    return [paths[i:i + batch_size] for i in range(0, len(paths), batch_size)]


@contextlib.contextmanager
def _client(client, scheduler: Optional[str], n_workers: Optional[int]) -> Iterator:
    from distributed import Client, LocalCluster

    if client is not None:
        yield client
    elif scheduler is not None:
        with Client(scheduler) as own:
            yield own
    else:
        with LocalCluster(n_workers=n_workers, threads_per_worker=1, processes=True, dashboard_address=None,
                          host="127.0.0.1") as cluster, Client(cluster) as own:
            yield own


def read_table(table: str, paths_or_folders: PathsOrFolders, label: Optional[str] = None, *, client=None,
               scheduler: Optional[str] = None, n_workers: Optional[int] = None, batch_size: int = 16,
               jobs: int = 1, events: str = "standard", clinical: bool = False,
               markers: Markers = None) -> pd.DataFrame:
    """:func:`kelvane.read_table` with the files spread over a Dask cluster, as one pandas DataFrame.

    The cluster is ``client`` (a ``distributed.Client``) when given, else the
    scheduler at ``scheduler`` ("tcp://host:8786"), else a ``LocalCluster`` of
    ``n_workers`` processes (default: Dask's choice) started and stopped by this
    call. Each task reads ``batch_size`` files with ``jobs`` threads.
    ``attrs["refused"]`` lists the files refused, as "file: reason".
    """
    batches = _batches(files(paths_or_folders), batch_size)
    if not batches:
        return _read_table(table, paths_or_folders, label=label, jobs=jobs, events=events, clinical=clinical,
                           markers=markers)
    with _client(client, scheduler, n_workers) as own:
        futures = own.map(_read_batch, batches, table=table, label=label, jobs=jobs, events=events, clinical=clinical,
                          markers=markers, pure=False)
        parts = own.gather(futures)
    frame = pd.concat(parts, ignore_index=True)
    frame.attrs["refused"] = [line for part in parts for line in part.attrs.get("refused", [])]
    return frame


def read_table_lazy(table: str, paths_or_folders: PathsOrFolders, label: Optional[str] = None, *,
                    batch_size: int = 16, jobs: int = 1, events: str = "standard", clinical: bool = False,
                    markers: Markers = None):
    """The same table as a dask DataFrame of one partition per batch, for archives larger than memory.

    Nothing is read until it is computed, on the current Dask client.
    """
    import dask
    import dask.dataframe as dd

    batches = _batches(files(paths_or_folders), batch_size)
    read = dask.delayed(_read_batch, pure=True)
    return dd.from_delayed([read(batch, table, label, jobs, events, clinical, markers) for batch in batches])
