"""Every public file: the module's arrays and tables hold the values of the command line's CSV tables."""

import csv
import io

import numpy as np
import pandas as pd
import pytest

import kelvane
from conftest import SHARED, SHARED_FILES, cli, shared_files

TABLES = ["points", "analog", "events", "measures", "clinical measures", "normalized"]


def csv_rows(*args):
    """kelvane-cli csv ARGS...: (exit status, header, rows), read with Python's own csv reader."""
    status, out, err = cli("csv", *args)
    rows = list(csv.reader(io.StringIO(out.decode())))
    return status, rows[0], rows[1:], err


def singles(rows, first, last=None):
    """The columns first..last of the rows as float32, from their text."""
    return np.array([[np.float32(float(v)) if v else np.nan for v in row[first:last]] for row in rows],
                    dtype=np.float32)


def assert_same_singles(actual, expected):
    """Equal value for value, NaN for NaN and the sign of every zero too."""
    actual = np.asarray(actual, dtype=np.float32).reshape(expected.shape)
    assert np.array_equal(actual, expected, equal_nan=True)
    assert np.array_equal(np.signbit(actual), np.signbit(expected))


def labels_to_check(labels):
    return sorted({labels[0], labels[-1]}) if labels else []


def check_points(trial, path, rule):
    everything = trial.points()
    assert everything.shape == (trial.frames, len(trial.point_labels), 3)
    for k, label in enumerate(trial.point_labels):
        if trial.point_labels.index(label) == k:  # a label given twice reads its first point
            assert np.array_equal(trial.points(label), everything[:, k, :], equal_nan=True), label
    for label in labels_to_check(trial.point_labels):
        status, header, rows, _ = csv_rows("points", path, "--label", label)
        assert (status, header) == (0, ["file", "frame", "time", "x", "y", "z"])
        assert [int(r[1]) for r in rows] == list(range(trial.first_frame, trial.first_frame + trial.frames))
        assert_same_singles(trial.points(label), singles(rows, 3))
        # The clinical table leaves a sample that is not valid empty.
        status, header, rows, _ = csv_rows("points", path, "--label", label, "--clinical")
        assert status == 0
        assert trial.valid(label).tolist() == [r[header.index("x")] != "" for r in rows]


def in_units(trial, label, stored):
    """(stored - OFFSET) x SCALE x GEN_SCALE of the channel, 0, 1 and 1 where the file gives none."""
    analog = trial.parameters.get("ANALOG", {})
    channel = [name.upper() for name in trial.analog_labels].index(label.upper())

    def value(name, at, default):
        values = np.ravel(analog.get(name, []))
        return float(values[at]) if at < len(values) else default

    factor = value("SCALE", channel, 1.0) * value("GEN_SCALE", 0, 1.0)
    return ((stored.astype(np.float64) - value("OFFSET", channel, 0.0)) * factor).astype(np.float32)


def check_analog(trial, path, rule):
    for label in labels_to_check(trial.analog_labels):
        status, _, rows, err = csv_rows("analog", path, "--label", label)
        if status == 3:
            with pytest.raises(LookupError, match=err.split(": ", 1)[1].strip()):
                trial.analog(label)
            continue
        assert status == 0
        stored = singles(rows, 4).ravel()
        assert_same_singles(trial.analog(label, scaled=False), stored)
        assert_same_singles(trial.analog(label), in_units(trial, label, stored))


def check_events(trial, path, rule):
    status, header, rows, _ = csv_rows("events", path, *rule)
    assert status == 0
    events = trial.events
    assert list(events.columns) == header[1:]
    assert events[["side", "type"]].values.tolist() == [r[1:3] for r in rows]
    assert_same_singles(events["time"].to_numpy(), singles(rows, 3, 4).ravel())
    assert [None if pd.isna(f) else int(f) for f in events["frame"]] == [int(r[4]) if r[4] else None for r in rows]
    if "source" in header:
        assert events["source"].tolist() == [r[5] for r in rows]


def check_measures(trial, path, rule):
    status, header, rows, err = csv_rows("measures", path, *rule)
    if status == 3:
        with pytest.raises(LookupError, match=err.split(": ", 1)[1].strip()):
            trial.measures()
        assert len(trial.strides) == 0
        return
    measures = trial.measures()
    assert list(measures.columns) == header[1:]
    assert measures[["side", "stride"]].values.tolist() == [[r[1], int(r[2])] for r in rows]
    assert measures[["side", "stride"]].values.tolist() == trial.strides[["side", "stride"]].values.tolist()
    assert all(measures[c].dtype == np.float32 for c in header[3:])
    assert_same_singles(measures[header[3:]].to_numpy(), singles(rows, 3))


def check_clinical_measures(trial, path, rule):
    status, header, rows, err = csv_rows("measures", path, "--clinical", *rule)
    if status == 3:
        with pytest.raises(LookupError):
            trial.measures(clinical=True)
        return
    measures = trial.measures(clinical=True)
    assert list(measures.columns) == header[1:]
    numbers = [c for c in header[3:] if measures[c].dtype == np.float32]
    assert measures["treadmill"].tolist() == [r[header.index("treadmill")] == "1" for r in rows]
    columns = [header.index(c) for c in numbers]
    assert_same_singles(measures[numbers].to_numpy(), singles([[r[k] for k in columns] for r in rows], 0))


def check_normalized(trial, path, rule):
    label = "LKneeAngles" if "LKneeAngles" in trial.point_labels else trial.point_labels[0]
    status, header, rows, err = csv_rows("normalized", path, "--label", label, *rule)
    if status == 3:
        with pytest.raises(LookupError, match=err.split(": ", 1)[1].strip()):
            trial.normalized(label)
        return
    curves = trial.normalized(label)
    assert curves.shape == (len(trial.strides), 51, 3) and curves.dtype == np.float32
    assert_same_singles(curves, singles(rows, 4))
    tidy = trial.normalized_frame(label)
    assert list(tidy.columns) == header[1:]
    assert_same_singles(tidy[["x", "y", "z"]].to_numpy(), singles(rows, 4))
    assert tidy["percent"].tolist() == [int(r[3]) for r in rows]


CHECKS = {"points": check_points, "analog": check_analog, "events": check_events, "measures": check_measures,
          "clinical measures": check_clinical_measures,
          "normalized": check_normalized}


# The tables of the data under the EVENT group's rule; those that follow the strides under each rule.
TABLES_AND_RULES = [(table, "standard") for table in TABLES] + [
    (table, rule) for rule in ("any", "found") for table in ("events", "measures", "normalized")]


@pytest.mark.parametrize("table, events", TABLES_AND_RULES)
@pytest.mark.parametrize("path", shared_files())
def test_public_file_gives_the_command_lines_table(path, table, events):
    status, _, err = cli("csv", "events", path)
    if status >= 10:
        # A refused file: the same code and message as the command line's.
        with pytest.raises(kelvane.OpenError) as refused:
            kelvane.open(path)
        assert refused.value.code == status - 10
        assert f"{path}: {refused.value}" == err.strip()
        return
    with kelvane.open(path, events=events) as trial:
        CHECKS[table](trial, path, [] if events == "standard" else ["--events", events])


@pytest.mark.parametrize("table, label, events", [("measures", None, "standard"), ("events", None, "standard"),
                                                   ("normalized", "LKneeAngles", "standard"), ("events", None, "any")])
def test_read_table_over_a_folder_is_the_command_lines_table_on_one_job_or_four(table, label, events):
    if not SHARED_FILES:
        pytest.skip("no public C3D files (KELVANE_SHARED_DATA)")
    options = (["--label", label] if label else []) + (["--events", events] if events != "standard" else [])
    status, out, err = cli("csv", table, SHARED, *options)
    expected = list(csv.reader(io.StringIO(out.decode())))
    one = kelvane.read_table(table, SHARED, label=label, jobs=1, events=events)
    four = kelvane.read_table(table, SHARED, label=label, jobs=4, events=events)
    pd.testing.assert_frame_equal(one, four)
    assert one.attrs["refused"] == four.attrs["refused"] == err.splitlines()
    assert list(one.columns) == expected[0]
    assert one[["file", "side"]].values.tolist() == [r[:2] for r in expected[1:]]
    numbers = [c for c in expected[0] if one[c].dtype == np.float32]
    columns = [expected[0].index(c) for c in numbers]
    assert_same_singles(one[numbers].to_numpy(), singles([[r[k] for k in columns] for r in expected[1:]], 0))


def test_a_file_name_with_a_comma_and_quotes_comes_back_whole(fixtures, tmp_path):
    odd = tmp_path / 'walk, "odd".c3d'
    odd.write_bytes((fixtures / "walk.c3d").read_bytes())
    events = kelvane.read_table("events", tmp_path)
    status, _, rows, _ = csv_rows("events", tmp_path)
    assert events["file"].tolist() == [r[0] for r in rows] == [str(odd)] * 7
    assert events["frame"].isna().tolist() == [r[4] == "" for r in rows]


# The markers of --markers: the common names' choice, other heels and pelvis, names the file lacks.
MARKER_CHOICES = [None, ["LHEE", "RHEE", "LTOE", "RTOE", "M001"], "M001,M002,M003,M004", "LHEE,RHEE,LTOE,NOSUCH"]


@pytest.mark.parametrize("markers", MARKER_CHOICES)
def test_markers_choose_the_found_events_as_on_the_command_line(fixtures, markers):
    walking = fixtures / "walking.c3d"
    text = markers if isinstance(markers, str) else ",".join(markers or [])
    options = ["--events", "found"] + (["--markers", text] if markers else [])
    for table in ("events", "measures"):
        status, header, rows, err = csv_rows(table, walking, *options)
        frame = kelvane.read_table(table, walking, events="found", markers=markers)
        assert frame.attrs["refused"] == err.splitlines()
        assert list(frame.columns) == header
        assert frame.iloc[:, :2].values.tolist() == [r[:2] for r in rows]
        numbers = [i for i, c in enumerate(header) if frame[c].dtype == np.float32]
        assert_same_singles(frame.iloc[:, numbers].to_numpy(), singles([[r[i] for i in numbers] for r in rows], 0))
    with kelvane.open(walking, events="found", markers=markers) as trial:
        events = kelvane.read_table("events", walking, events="found", markers=markers)
        pd.testing.assert_frame_equal(trial.events, events.drop(columns="file"))
        if status == 0:
            pd.testing.assert_frame_equal(trial.measures(), frame.drop(columns="file"))
        else:
            with pytest.raises(LookupError):
                trial.measures()


def test_fewer_than_four_markers_are_a_value_error(fixtures):
    walking = fixtures / "walking.c3d"
    with pytest.raises(ValueError):
        kelvane.read_table("events", walking, events="found", markers=["LHEE", "RHEE"])
    with pytest.raises(ValueError):
        kelvane.open(walking, events="found", markers="LHEE,RHEE")
