"""What the tests share: the command line to compare with, the public files, the written fixtures."""

import os
import subprocess
from pathlib import Path

import pytest

SHARED = Path(os.environ.get("KELVANE_SHARED_DATA", ""))
SHARED_FILES = sorted(SHARED.glob("*.c3d")) if SHARED.is_dir() else []
SOURCE = Path(os.environ.get("KELVANE_SOURCE", Path(__file__).resolve().parents[2]))


def shared_files():
    """Every public file as a test parameter; without them a single case that skips."""
    if not SHARED_FILES:
        return [pytest.param(None, marks=pytest.mark.skip(reason="no public C3D files (KELVANE_SHARED_DATA)"))]
    return [pytest.param(path, id=path.name) for path in SHARED_FILES]


def cli(*args):
    """kelvane-cli ARGS...: (exit status, stdout bytes, stderr text)."""
    done = subprocess.run([os.environ["KELVANE_CLI"], *map(str, args)], capture_output=True)
    return done.returncode, done.stdout, done.stderr.decode()


@pytest.fixture(scope="session")
def fixtures(tmp_path_factory):
    """The folder of the written fixtures."""
    folder = tmp_path_factory.mktemp("fixtures")
    subprocess.run([os.environ["KELVANE_FIXTURES"], str(folder)], check=True)
    return folder
