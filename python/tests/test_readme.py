"""The README's Python section runs as written, and its analysis gives the same figures on Dask as on one machine."""

import os
import re
import subprocess
import sys

from conftest import SOURCE


def python_blocks():
    readme = (SOURCE / "README.md").read_text()
    section = readme.split("\n## Python\n", 1)[1].split("\n## ", 1)[0]
    return re.findall(r"```python\n(.*?)```", section, re.S)


def run(code):
    done = subprocess.run([sys.executable, "-c", code], cwd=SOURCE, capture_output=True, text=True, env=os.environ)
    assert done.returncode == 0, done.stderr
    return done.stdout


def test_the_readmes_examples_run_and_the_analysis_is_the_same_on_dask():
    first_use, analysis, on_dask = python_blocks()
    assert "Speed [mm/s]" in run(first_use)
    assert len(analysis.strip().splitlines()) == 5
    peaks = run(analysis)
    assert re.search(r"^Left +\d+\.\d+$", peaks, re.M) and re.search(r"^Right +\d+\.\d+$", peaks, re.M)
    assert run(on_dask) == peaks
