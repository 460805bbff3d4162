"""Builds the package with the project's CMake: `pip install --no-build-isolation .` here.

The extension and the library are configured and built from the source tree one level up,
installed into a staging prefix (which gives the extension its $ORIGIN rpath), and the
extension, the library and the version file are put into the package, so the installed
package needs nothing outside its own folder. Set CMAKE_BUILD_PARALLEL_LEVEL to change the
build's job count (default 4).
"""
import os
import pathlib
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent


def version():
    text = (ROOT / "CMakeLists.txt").read_text()
    return re.search(r"project\(zizO1234zi VERSION ([0-9.]+)", text).group(1)


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        temp = pathlib.Path(self.build_temp).resolve()
        build, stage = temp / "cmake", temp / "stage"
        cmake = shutil.which("cmake") or "cmake"
        subprocess.check_call([
            cmake, "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
            "-DZIZ_BUILD_TESTS=OFF", "-DZIZ_BUILD_BENCH=OFF", "-DZIZ_BUILD_EXAMPLES=OFF", "-DZIZ_BUILD_PYTHON=ON",
            f"-DPython3_EXECUTABLE={sys.executable}", "-DZIZ_PYTHON_INSTALL_DIR=python", "-DCMAKE_INSTALL_LIBDIR=lib"])
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", "4")
        subprocess.check_call([cmake, "--build", str(build), "-j", jobs])
        subprocess.check_call([cmake, "--install", str(build), "--prefix", str(stage)])
        target = pathlib.Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        package = stage / "python" / "zizO1234zi"
        (core,) = package.glob("_core*.so")
        shutil.copyfile(core, target)
        shutil.copyfile(package / "_version.py", target.parent / "_version.py")
        (library,) = [f for f in (stage / "lib").glob("libzizO1234zi.so.*") if not f.is_symlink()]
        soname = "libzizO1234zi.so." + version().split(".")[0]
        shutil.copyfile(library, target.parent / soname)


setup(
    version=version(),
    packages=["zizO1234zi"],
    package_data={"zizO1234zi": ["py.typed"]},
    ext_modules=[Extension("zizO1234zi._core", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    zip_safe=False,
)
