"""The Python package kelvane for pip: `pip install --no-build-isolation .` from the project folder.

The compiled module is built by the project's own CMake build (without the
window), for the interpreter that runs pip; the package's Python files come
from python/kelvane.
"""

import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).resolve().parent
(ROOT / "build-pip").mkdir(exist_ok=True)
VERSION = re.search(r"project\(Kelvane VERSION ([0-9.]+)", (ROOT / "CMakeLists.txt").read_text()).group(1)


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        folder = Path(self.build_temp).resolve() / "cmake"
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(folder), "-G", "Ninja", "-DKELVANE_GUI=OFF",
                        f"-DPython3_EXECUTABLE={sys.executable}"], check=True)
        # As many jobs as CMAKE_BUILD_PARALLEL_LEVEL says, else as many as Ninja takes.
        subprocess.run(["cmake", "--build", str(folder), "--target", "_kelvane"], check=True)
        built = folder / "python" / self.get_ext_filename(ext.name)
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


setup(
    name="kelvane",
    version=VERSION,
    description="C3D gait trials as numpy arrays and pandas DataFrames, the values of kelvane-cli",
    license="MIT",
    python_requires=">=3.9",
    packages=["kelvane"],
    package_dir={"": "python"},
    package_data={"kelvane": ["py.typed", "_kelvane.pyi"]},
    ext_modules=[Extension("kelvane._kelvane", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    install_requires=["numpy", "pandas"],
    extras_require={"dask": ["distributed"]},
    # Beside the CMake build folders, not in them.
    options={"build": {"build_base": "build-pip"}, "egg_info": {"egg_base": "build-pip"}},
)
