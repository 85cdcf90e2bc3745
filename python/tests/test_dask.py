"""An archive on Dask: the table that two local workers give is the one read_table gives on this process."""

import pandas as pd
import pytest
from distributed import LocalCluster

import kelvane
import kelvane.dask
from conftest import SHARED, SHARED_FILES

pytestmark = pytest.mark.skipif(not SHARED_FILES, reason="no public C3D files (KELVANE_SHARED_DATA)")


def test_a_local_cluster_of_two_workers_gives_read_tables_measures():
    expected = kelvane.read_table("measures", SHARED, jobs=1)
    # Small batches, so that both workers take several.
    table = kelvane.dask.read_table("measures", SHARED, n_workers=2, batch_size=3)
    pd.testing.assert_frame_equal(table, expected)
    assert table.attrs["refused"] == expected.attrs["refused"]


def test_a_scheduler_address_and_a_lazy_table_run_on_that_cluster():
    expected = kelvane.read_table("normalized", SHARED, label="LKneeAngles")
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None,
                      host="127.0.0.1") as cluster:
        table = kelvane.dask.read_table("normalized", SHARED, label="LKneeAngles",
                                        scheduler=cluster.scheduler_address, batch_size=4)
        with cluster.get_client():
            lazy = kelvane.dask.read_table_lazy("normalized", SHARED, label="LKneeAngles", batch_size=4).compute()
    pd.testing.assert_frame_equal(table, expected)
    pd.testing.assert_frame_equal(lazy.reset_index(drop=True), expected)
