"""The interpreter is free while the core reads: two threads read two trials side by side."""

import threading
import time

import pytest

import kelvane
from conftest import SHARED

TREADMILL = SHARED / "ezc3d_synth_treadmill60s.c3d"


def read_curves(trial):
    for label in trial.point_labels * 2:
        trial.normalized(label)


def seconds_for(trials):
    threads = [threading.Thread(target=read_curves, args=(trial,)) for trial in trials]
    start = time.perf_counter()
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    return time.perf_counter() - start


@pytest.mark.skipif(not TREADMILL.is_file(), reason="no public treadmill trial (KELVANE_SHARED_DATA)")
def test_two_trials_read_at_once_take_clearly_less_than_twice_one():
    with kelvane.open(TREADMILL) as first, kelvane.open(TREADMILL) as second:
        # The best of five runs each, so that a busy moment of the machine does not decide.
        one = min(seconds_for([first]) for _ in range(5))
        pair = min(seconds_for([first, second]) for _ in range(5))
    assert pair < 1.6 * one, f"one trial {one:.3f} s, two at once {pair:.3f} s"
