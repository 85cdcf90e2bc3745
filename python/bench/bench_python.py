"""The Python module's figures: reading a 173 MB trial beside `cat` of it, one label beside the command line's
points report, the measures of a 60 s treadmill trial, and read_table over 100 trials on 1 and 8 threads."""

import argparse
import os
import statistics
import subprocess
import tempfile
import time
from pathlib import Path

import kelvane


def median_seconds(run, repeats):
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        run()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def cat(path):
    subprocess.run(["cat", str(path)], stdout=subprocess.DEVNULL, check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--large-trial", required=True, help="the program that writes the 173 MB trial")
    parser.add_argument("--shared", required=True, help="the folder of public C3D files")
    parser.add_argument("--repeats", type=int, default=5)
    options = parser.parse_args()
    repeats = options.repeats

    large = Path(subprocess.run([options.large_trial], capture_output=True, text=True,
                                check=True).stdout.strip().splitlines()[-1])
    megabytes = large.stat().st_size / 1e6
    cat(large)  # into the page cache, as every later read finds it
    cat_s = median_seconds(lambda: cat(large), repeats)

    def every_label():
        with kelvane.open(large) as trial:
            return trial.points()

    points = every_label()
    all_s = median_seconds(every_label, repeats)
    print(f"{large.name}: {megabytes:.0f} MB, {points.shape[0]} frames x {points.shape[1]} points")
    print(f"  cat to /dev/null                 {cat_s * 1e3:8.1f} ms")
    print(f"  open + points() of every label   {all_s * 1e3:8.1f} ms  {all_s / cat_s:5.2f} x cat (target <= 3)")

    label = "M100"

    def one_label():
        with kelvane.open(large) as trial:
            return trial.points(label)

    report = [options.cli, "points", str(large), label]
    one_s = median_seconds(one_label, repeats)
    report_s = median_seconds(lambda: subprocess.run(report, stdout=subprocess.DEVNULL, check=True), repeats)
    print(f"  open + points({label!r})          {one_s * 1e3:8.1f} ms")
    print(f"  kelvane-cli points FILE {label}     {report_s * 1e3:8.1f} ms  "
          f"module {one_s / report_s:5.2f} x the report (target <= 2)")

    treadmill = Path(options.shared) / "ezc3d_synth_treadmill60s.c3d"
    if not treadmill.is_file():
        print(f"no {treadmill}: the treadmill figures are left out")
        return

    def measures():
        with kelvane.open(treadmill) as trial:
            return trial.measures()

    strides = len(measures())
    measures_s = median_seconds(measures, repeats)
    print(f"{treadmill.name}: {strides} strides")
    print(f"  open + measures()                {measures_s * 1e3:8.1f} ms  (target < 50)")

    with tempfile.TemporaryDirectory() as folder:
        for i in range(100):
            os.link(treadmill, Path(folder) / f"trial{i:03}.c3d")
        one = median_seconds(lambda: kelvane.read_table("measures", folder, jobs=1), max(1, repeats // 2))
        eight = median_seconds(lambda: kelvane.read_table("measures", folder, jobs=8), max(1, repeats // 2))
    print(f"read_table('measures', 100 trials), {len(os.sched_getaffinity(0))} processors available to this process")
    print(f"  jobs=1                           {one * 1e3:8.1f} ms")
    print(f"  jobs=8                           {eight * 1e3:8.1f} ms  {one / eight:5.2f} x faster (target >= 5)")


if __name__ == "__main__":
    main()
