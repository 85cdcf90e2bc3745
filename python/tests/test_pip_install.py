"""`pip install --no-build-isolation .` from the project folder, with Debian's setuptools, into a virtual environment."""

import os
import shutil
import subprocess
import venv

import pandas as pd

import kelvane
from conftest import SOURCE


def test_pip_installs_a_package_that_reads_like_the_built_one(tmp_path):
    # A copy of the project without its build folders, as a clean clone is.
    project = tmp_path / "project"
    shutil.copytree(SOURCE, project, ignore=shutil.ignore_patterns("build*", ".git", "__pycache__"))
    environment = tmp_path / "env"
    venv.create(environment, system_site_packages=True, with_pip=False)
    python = environment / "bin" / "python"
    jobs = subprocess.run(["nproc"], capture_output=True, text=True).stdout.strip()
    subprocess.run([python, "-m", "pip", "install", "--no-build-isolation", "--no-index", "-q", project], check=True,
                   env={**os.environ, "PYTHONPATH": "", "CMAKE_BUILD_PARALLEL_LEVEL": jobs})
    sample = SOURCE / "samples" / "walk_sample.c3d"
    script = f"import kelvane; print(kelvane.__file__); kelvane.open({str(sample)!r}).measures().to_pickle('m.pkl')"
    done = subprocess.run([python, "-c", script], cwd=tmp_path, capture_output=True, text=True,
                          env={**os.environ, "PYTHONPATH": ""})
    assert done.returncode == 0, done.stderr
    assert done.stdout.startswith(str(environment)), done.stdout
    pd.testing.assert_frame_equal(pd.read_pickle(tmp_path / "m.pkl"), kelvane.open(sample).measures())
