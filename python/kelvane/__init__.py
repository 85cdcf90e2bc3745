"""Kelvane for Python: C3D trials as numpy arrays and their gait results as pandas DataFrames.

    import kelvane
    with kelvane.open("walk01.c3d") as trial:
        knee = trial.points("LKneeAngles")      # frames x 3, float32
        measures = trial.measures()             # one row per valid stride
    table = kelvane.read_table("measures", "trials/", jobs=8)

The values are those ``kelvane-cli`` prints, read by the same core; the
interpreter is free for other threads while a file is read.
"""

from ._errors import OpenError
from ._kelvane import __version__
from ._tables import files, read_table
from ._trial import Trial, open

__all__ = ["OpenError", "Trial", "files", "open", "read_table", "__version__"]
