"""One trial: its set-up, parameters, arrays and refusals, against written fixtures and the command line."""

import errno
import os
import re

import numpy as np
import pytest

import kelvane
from conftest import SOURCE, cli


def report_fields(*args):
    """The "Name: value" lines of a command line report."""
    status, out, _ = cli(*args)
    assert status == 0
    return dict(re.findall(r"^([A-Za-z0-9]+)(?: \(.*\))?:\s+(\S+)\r$", out.decode(), re.M))


@pytest.mark.parametrize("name", ["walk.c3d", "analog.c3d"])
def test_header_holds_the_header_reports_fields(fixtures, name):
    path = fixtures / name
    expected = report_fields("header", path)
    with kelvane.open(path) as trial:
        header = trial.header
        compared = [key for key in expected if key != "OpenC3dFileSpec" and not key.startswith("Reserved")]
        assert "TimeBetweenFrames" in compared
        for key in compared:
            assert header[key] == pytest.approx(float(expected[key]), rel=1e-6), key
        assert (trial.point_rate, trial.analog_rate, trial.first_frame, trial.frames) == (
            header["PointFrameRate"], header["AnalogFrameRate"], header["FirstPointFrameNumber"],
            header["PointFrameCount"])


def test_parameters_keep_their_types_and_dimensions(fixtures):
    with kelvane.open(fixtures / "dims.c3d") as trial:
        shapes = trial.parameters["SHAPES"]
    grid = shapes["GRID"]
    # Stored first index fastest: 1 2 3 4 5 6 is GRID(1,1) GRID(2,1) GRID(1,2) ...
    assert grid.dtype == np.float32 and grid.shape == (2, 3)
    assert grid.tolist() == [[1, 3, 5], [2, 4, 6]]
    assert shapes["ONE"].dtype == np.int16 and shapes["ONE"].shape == () and shapes["ONE"] == -7
    assert shapes["BYTES"].dtype == np.uint8 and shapes["BYTES"].tolist() == [1, 200, 3]
    assert shapes["WORD"] == "HELLO"
    assert shapes["NAMES"] == ["AB", "CDE", "F"]


def test_event_times_are_minutes_and_seconds_rows(fixtures):
    with kelvane.open(fixtures / "walk.c3d") as trial:
        times = trial.parameters["EVENT"]["TIMES"]
        events = trial.events
    assert times.shape == (2, 7)
    assert sorted(times[1].tolist()) == sorted(events["time"].tolist())


def test_strides_are_the_event_reports_valid_strides(fixtures):
    status, out, _ = cli("events", fixtures / "walk.c3d")
    listed = out.decode().split("ValidStrides")[1].splitlines()[1:]
    expected = [line.split() for line in listed if line.strip()]
    with kelvane.open(fixtures / "walk.c3d") as trial:
        strides = trial.strides
    assert len(expected) == 2
    assert strides[["side", "stride"]].values.tolist() == [[e[0], int(e[1])] for e in expected]
    times = strides.drop(columns=["side", "stride"]).to_numpy()
    assert times == pytest.approx(np.array([[float(v) for v in e[2:]] for e in expected]), abs=5e-6)


def test_analog_gives_every_sample_of_the_channel_in_time_order(fixtures):
    with kelvane.open(fixtures / "analog.c3d") as trial:
        samples = trial.analog("emg3")
    # Channel c, sample s of frame k holds 1000 (k - 1) + 10 (s - 1) + (c - 1).
    frames, per_frame = np.divmod(np.arange(50), 10)
    assert samples.dtype == np.float32
    assert samples.tolist() == (1000 * frames + 10 * per_frame + 2).tolist()


def test_labels_match_in_any_case_and_missing_ones_raise_lookup_error(fixtures):
    with kelvane.open(fixtures / "walk.c3d") as trial:
        assert trial.point_labels == ["LHEE", "RHEE", "LTOE"]
        assert np.array_equal(trial.points(" lhee"), trial.points()[:, 0, :])
        for read, message in [(lambda: trial.points("NOPE"), "point label not found"),
                              (lambda: trial.analog("NOPE"), "analog label not found"),
                              (lambda: trial.normalized("NOPE"), "point label not found")]:
            with pytest.raises(LookupError, match=message):
                read()
    with kelvane.open(fixtures / "dims.c3d") as no_strides:
        assert len(no_strides.strides) == 0
        for read in [no_strides.measures, lambda: no_strides.normalized("LHEE"),
                     lambda: no_strides.normalized_frame("LHEE")]:
            with pytest.raises(LookupError):
                read()


def test_open_refusals_carry_the_code_and_the_programs_message(fixtures, tmp_path):
    (tmp_path / "text.c3d").write_bytes(b"not a C3D file at all" * 40)
    messages = {}
    for path, code in [(tmp_path / "missing.c3d", 1), (tmp_path / "text.c3d", 2)]:
        status, _, err = cli("header", path)
        with pytest.raises(kelvane.OpenError) as refused:
            kelvane.open(path)
        assert (refused.value.code, status) == (code, 10 + code)
        # The command line adds the system's reason to a file it cannot read.
        reason = f" ({os.strerror(errno.ENOENT)})" if code == 1 else ""
        assert f"{path}: {refused.value.message}{reason}" == err.strip()
        messages[code] = refused.value.message
    # A folder is no file to open (the command line says so before it tries).
    with pytest.raises(kelvane.OpenError) as folder:
        kelvane.open(tmp_path)
    assert (folder.value.code, folder.value.message) == (1, messages[1])


def test_a_closed_trial_reads_nothing(fixtures):
    with kelvane.open(fixtures / "walk.c3d") as trial:
        points = trial.points()
    assert points.shape == (300, 3, 3)
    for read in [lambda: trial.points(), lambda: trial.header, lambda: trial.events]:
        with pytest.raises(ValueError, match="closed"):
            read()


def test_the_bundled_sample_reads_its_knee_angles():
    with kelvane.open(SOURCE / "samples" / "walk_sample.c3d") as trial:
        assert trial.normalized("LKneeAngles").shape[1:] == (51, 3)
        assert trial.measures()["side"].isin(["Left", "Right"]).all()


def test_a_file_shortened_while_open_raises_open_error_9(fixtures, tmp_path):
    path = tmp_path / "wide.c3d"
    path.write_bytes((fixtures / "wide.c3d").read_bytes())
    with kelvane.open(path) as trial:
        with open(path, "r+b") as file:
            file.truncate(path.stat().st_size // 2)
        for read in [lambda: trial.points("LHEE"), lambda: trial.points()]:
            with pytest.raises(kelvane.OpenError) as changed:
                read()
            assert changed.value.code == 9
            assert str(changed.value) == "The file changed while it was being read."


def test_an_unknown_event_rule_is_refused(fixtures):
    for read in [lambda: kelvane.open(fixtures / "walk.c3d", events="guess"),
                 lambda: kelvane.read_table("events", fixtures, events="guess")]:
        with pytest.raises(ValueError, match="standard"):
            read()


@pytest.mark.parametrize("name", ["gaps.c3d", "gaps16.c3d"])
def test_valid_marks_the_samples_whose_residual_is_negative(fixtures, name):
    with kelvane.open(fixtures / name) as trial:
        assert trial.valid("RHEE").dtype == np.bool_
        assert trial.valid("rhee").tolist() == [True, False, True, False, True]
        assert trial.valid("LTOE").all() and trial.valid("LHEE").all()
        with pytest.raises(LookupError, match="point label not found"):
            trial.valid("NOPE")
