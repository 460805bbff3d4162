#!/usr/bin/env bash
# Installs the build into a scratch prefix, then builds and runs hosts against it through the
# CMake package and through pkg-config.
set -euo pipefail
build_dir=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build_dir" --prefix "$work/prefix" > /dev/null
export LD_LIBRARY_PATH="$work/prefix/lib"
cmake -S "$source_dir/consumer" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$work/prefix" > /dev/null
cmake --build "$work/consumer" > /dev/null
[ "$("$work/consumer/c_host")" = "254.2276" ]
"$work/consumer/cpp_host" | grep -q "st=0"
# (One test per line: set -e ignores a failure before && and an inverted one.)
[ -x "$work/prefix/bin/zizprops" ]
man="$work/prefix/share/man/man1/zizprops.1"
[ -f "$man" ]
# The man page names the library's version and keeps no placeholder of its template.
title=$(head -n 1 "$man")
grep -Eq '"zizO1234zi [0-9]+\.[0-9]+\.[0-9]+"' <<< "$title"
if grep -q '@[A-Z]*@' "$man"; then echo "placeholder left in $man" >&2; exit 1; fi
"$work/prefix/bin/zizprops" --format csv --props T p=101546.2265625 x=0.5 | grep -q "^254.22"
if [ -f "$work/prefix/include/zizO1234zi/fortran/zizO1234zi.f90" ]; then
  [ "$("$work/consumer/f_host")" = "254.2276 501" ]
fi
flags=$(PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig" pkg-config --cflags --libs zizO1234zi)
cc "$source_dir/consumer/host.c" $flags -o "$work/pc_host"
[ "$("$work/pc_host")" = "254.2276" ]
# The Python package, when built: imported from the prefix's site-packages, the library found
# through its rpath alone.
if [ -n "${3:-}" ]; then
  core=$(find "$work/prefix" -path '*/zizO1234zi/_core*.so' | head -n 1)
  [ -n "$core" ]
  T=$(cd "$work" && env -u LD_LIBRARY_PATH PYTHONPATH="$(dirname "$(dirname "$core")")" "$3" -c \
      'import zizO1234zi as z; print("%.4f" % z.props("T", "p", 101546.2265625, "x", 0.5))')
  [ "$T" = "254.2276" ]
fi
echo "install, find_package, pkg-config and Python hosts: ok"
