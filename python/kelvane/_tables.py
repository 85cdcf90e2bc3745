"""The command line's CSV tables as DataFrames, over one file or many."""

from __future__ import annotations

import os
from typing import Iterable, Optional, Sequence, Union

import numpy as np
import pandas as pd

from . import _kelvane
from ._errors import OpenError

PathsOrFolders = Union[str, os.PathLike, Iterable[Union[str, os.PathLike]]]
# The heel and toe markers, then the pelvis markers: a list of names, or the command line's comma-separated text.
Markers = Optional[Union[str, Sequence[str]]]

# Whole-number columns; "frame" is empty for an event outside the valid strides.
_WHOLE = ("frame", "stride", "sample", "percent")
# Yes/no columns of the clinical tables, written 1 or 0.
_FLAGS = ("valid", "treadmill")
# Text columns, for a table without rows.
_TEXT = ("file", "side", "type", "source")
# What the exit statuses of the csv command mean here.
_USAGE = 2
_LOOKUP_FAILED = 3
_FILE_CHANGED = 1
_OPEN_FAILED = 10


def _inputs(paths_or_folders: PathsOrFolders) -> list[str]:
    if isinstance(paths_or_folders, (str, os.PathLike)):
        paths_or_folders = [paths_or_folders]
    inputs = [os.fspath(p) for p in paths_or_folders]
    # A name that starts with "-" would read as an option.
    return [os.path.join(".", p) if p.startswith("-") else p for p in inputs]


def marker_list(markers: Markers) -> str:
    """The markers as ``--markers`` takes them; empty for none named."""
    if markers is None:
        return ""
    return markers if isinstance(markers, str) else ",".join(markers)


def files(paths_or_folders: PathsOrFolders) -> list[str]:
    """The C3D files that the files and folders name, in the order every table lists them.

    A file is kept as named; a folder gives every file under it whose name ends
    in ``.c3d`` in any letter case, at any depth, in name order.
    """
    return _kelvane.files(_inputs(paths_or_folders))


def _parse(table: bytes) -> pd.DataFrame:
    """The CSV bytes as a DataFrame: the numbers as float32, exactly the values written, whole numbers as int64."""
    columns = {}
    for name, values, empty in _kelvane.csv_columns(table):
        if isinstance(values, list) or (len(values) == 0 and name in _TEXT):
            columns[name] = pd.Series(list(values), dtype=object)
        elif name in _FLAGS and empty is None:
            columns[name] = values.astype(bool)
        elif name in _WHOLE:
            columns[name] = values if empty is None else pd.arrays.IntegerArray(values, empty)
        else:
            values = values.astype(np.float32)
            if empty is not None:
                values[empty] = np.nan
            columns[name] = values
    return pd.DataFrame(columns)


def _run(table: str, inputs: list[str], label: Optional[str], jobs: Optional[int], events: str, clinical: bool,
         markers: Markers):
    args = [table]
    if events != "standard":
        args += ["--events", events]
    if markers is not None:
        args += ["--markers", marker_list(markers)]
    if clinical:
        args.append("--clinical")
    if jobs is not None:
        args += ["-j", str(int(jobs))]
    if label is not None:
        args += ["--label", label]
    status, csv, refused = _kelvane.run_csv(args + inputs)
    if status == _USAGE:
        raise ValueError(f"no table {table!r} that takes {'a label' if label is not None else 'no label'}, or no "
                         f"rule {events!r}, or markers that are not four names or more: points, analog and "
                         "normalized take a label, measures and events none; events is standard, any or found; markers "
                         "are LHEEL, RHEEL, LTOE, RTOE, then any pelvis markers")
    return status, _parse(csv), refused.splitlines()


def read_table(table: str, paths_or_folders: PathsOrFolders, label: Optional[str] = None,
               jobs: Optional[int] = None, events: str = "standard", clinical: bool = False,
               markers: Markers = None) -> pd.DataFrame:
    """One of the command line's CSV tables over many files, as one DataFrame.

    ``table`` is ``"points"``, ``"analog"`` or ``"normalized"`` (each with a
    ``label``), ``"measures"`` or ``"events"``; the columns are those of
    ``kelvane-cli csv TABLE``, the first naming the file, and the numbers are
    float32, the same values the table holds. Folders stand for every C3D file
    under them. ``jobs`` files are read at once (default: one per processor
    core); the table is the same for any number. ``events`` is the rule that
    gives each trial its gait events, as ``--events`` of the command line:
    ``"standard"`` (the EVENT group as the reports read it), ``"any"`` (the
    conventions of common writers) or ``"found"`` (from force plates and markers).
    ``markers``, with ``"found"``, names the markers as ``--markers`` does:
    left heel, right heel, left toe, right toe, then the pelvis markers whose
    mean stands for the sacrum (a list, or the text ``"LHEE,RHEE,LTOE,RTOE"``);
    without it the markers come from the table of common names.
    ``clinical`` gives the tables of ``--clinical``: clinical measures and
    units, a label column, samples that are not valid left empty (NaN).

    A file that is refused (it does not open, lacks the label or has no valid
    strides) adds no rows; ``frame.attrs["refused"]`` lists each as "file: reason".
    """
    _, frame, refused = _run(table, _inputs(paths_or_folders), label, jobs, events, clinical, markers)
    frame.attrs["refused"] = refused
    return frame


def read_trial_table(table: str, path: str, label: Optional[str], events: str, clinical: bool = False,
                     markers: Markers = None) -> pd.DataFrame:
    """The table of one file without its file column; a refusal raises as the command line exits."""
    status, frame, refused = _run(table, [path], label, 1, events, clinical, markers)
    reason = refused[0][len(path) + 2:] if refused else ""
    if status == _LOOKUP_FAILED:
        raise LookupError(reason)
    if status == _FILE_CHANGED:
        raise OpenError(9, reason)
    if status >= _OPEN_FAILED:
        raise OpenError(status - _OPEN_FAILED, reason)
    return frame.drop(columns="file")
