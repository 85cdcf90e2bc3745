"""One open C3D file: its set-up, its data as numpy arrays and its gait results as DataFrames."""

from __future__ import annotations

import os
from typing import Any, Optional

import numpy as np
import pandas as pd

from . import _kelvane
from ._tables import Markers, marker_list, read_trial_table


class Trial:
    """One C3D file, open for reading until :meth:`close` or the end of a ``with`` block.

    Every value is the one ``kelvane-cli`` prints for the file: coordinates,
    samples, times and measures are float32, bit for bit.
    """

    def __init__(self, path: str | os.PathLike, events: str = "standard", markers: Markers = None):
        self._path = os.path.abspath(os.fspath(path))
        self._events = events
        self._markers = markers
        self._core = _kelvane.Trial()
        self._core.open(os.fspath(path), events, marker_list(markers))
        self._parameters: Optional[dict] = None

    def __enter__(self) -> "Trial":
        return self

    def __exit__(self, *exc_info: Any) -> None:
        self.close()

    def __repr__(self) -> str:
        state = f"{self.frames} frames, {len(self.point_labels)} points" if self._core.is_open else "closed"
        return f"<kelvane.Trial {self._core.path!r}: {state}>"

    def close(self) -> None:
        """Closes the file; the arrays and tables already taken stay valid."""
        self._core.close()

    def _open_core(self):
        if not self._core.is_open:
            raise ValueError("the trial is closed")
        return self._core

    def _file(self) -> str:
        self._open_core()
        return self._path

    @property
    def path(self) -> str:
        """The path the trial was opened with."""
        return self._core.path

    @property
    def header(self) -> dict[str, Any]:
        """The header block and the fields computed from it, by the names of ``kelvane-cli header``."""
        return self._open_core().header

    @property
    def parameters(self) -> dict[str, dict[str, Any]]:
        """Group -> parameter -> value, in file order.

        Numbers are numpy arrays of the parameter's dimensions (``TIMES[0]`` is
        the first row: ``EVENT:TIMES`` has the shape ``(2, n)``), a scalar a
        0-d array; characters are a ``str``, or lists of ``str`` nested by the
        dimensions after the string length. A parameter whose values the file
        could not hold gives those it holds, flat.
        """
        if self._parameters is None:
            self._parameters = self._open_core().parameters()
        return self._parameters

    @property
    def point_labels(self) -> list[str]:
        """The point labels, subject prefix removed, in file order."""
        return self._open_core().point_labels

    @property
    def analog_labels(self) -> list[str]:
        """The analog channels' labels in file order."""
        return self._open_core().analog_labels

    @property
    def point_rate(self) -> float:
        """Frames per second."""
        return self.header["PointFrameRate"]

    @property
    def analog_rate(self) -> float:
        """Analog samples per second of each channel."""
        return self.header["AnalogFrameRate"]

    @property
    def first_frame(self) -> int:
        """The file's number of its first frame, as the reports count frames."""
        return self.header["FirstPointFrameNumber"]

    @property
    def frames(self) -> int:
        """The number of frames."""
        return self.header["PointFrameCount"]

    def points(self, label: Optional[str] = None) -> np.ndarray:
        """X, Y and Z of one point label per frame (frames x 3), or of every label (frames x labels x 3).

        The label is found in any letter case; a missing one raises LookupError.
        """
        return self._open_core().points(label)

    def valid(self, label: str) -> np.ndarray:
        """Per frame, whether the point label's sample was measured (frames, bool).

        A sample is not valid when the fourth word of its point record, its
        residual, is negative (as a 16-bit integer, or as the real that files of
        reals store it as): the writer marks a point it did not see or could
        not compute so. :meth:`points` gives every sample as stored. A missing
        label raises LookupError.
        """
        return self._open_core().valid(label)

    def analog(self, label: str, scaled: bool = True) -> np.ndarray:
        """Every sample of one analog channel in time order (frames x samples per frame).

        Scaled, the samples are in the channel's units, (stored - OFFSET) x
        SCALE x GEN_SCALE of the ANALOG group, as the pictures draw them; else
        the numbers as stored, as ``kelvane-cli analog`` prints them. A missing
        label raises LookupError.
        """
        return self._open_core().analog(label, scaled)

    @property
    def events(self) -> pd.DataFrame:
        """The gait events: side, type, time, and the frame of those of a valid stride."""
        return read_trial_table("events", self._file(), None, self._events, markers=self._markers)

    @property
    def strides(self) -> pd.DataFrame:
        """The valid strides: side, number on that side, and the five event times that make each."""
        return pd.DataFrame(self._open_core().strides())

    def measures(self, clinical: bool = False) -> pd.DataFrame:
        """The single-value measures of every valid stride, the units in the column names.

        Clinical, the measures of ``csv measures --clinical``: cadence in
        steps/min, lengths in m, step length and width as capture software
        defines them, phases in % of the cycle, and whether the trial is on a
        treadmill. A trial without valid strides raises LookupError.
        """
        return read_trial_table("measures", self._file(), None, self._events, clinical, self._markers)

    def normalized(self, label: str) -> np.ndarray:
        """The 51-sample normalized curve of a label for every valid stride: strides x 51 x 3 (X, Y, Z).

        The strides are those of :attr:`strides`, in order; a missing label or
        a trial without valid strides raises LookupError.
        """
        return self._open_core().normalized(label)

    def normalized_frame(self, label: str) -> pd.DataFrame:
        """The normalized curves as a tidy table: side, stride, percent, x, y, z."""
        return read_trial_table("normalized", self._file(), label, self._events, markers=self._markers)


def open(path: str | os.PathLike, events: str = "standard", markers: Markers = None) -> Trial:  # noqa: A001
    """Opens a C3D file for reading; raises :class:`kelvane.OpenError` when it cannot.

    ``events`` names the rule that gives the trial its gait events, as
    ``--events`` of the command line: ``"standard"`` reads the EVENT group as every
    report does by default, ``"any"`` understands the conventions of other
    writers and the header's events, ``"found"`` finds events from the force
    plates or the markers. Strides, measures and curves follow the rule.
    ``markers``, with ``"found"``, names the heel and toe markers and then the
    pelvis markers, as ``--markers`` does (a list, or ``"LHEE,RHEE,LTOE,RTOE"``);
    a list of fewer than four names raises ValueError.
    """
    return Trial(path, events, markers)
