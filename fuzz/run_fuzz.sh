#!/bin/sh
# run_fuzz.sh NEW_CORPUS FUZZER ARGS...: runs FUZZER ARGS with NEW_CORPUS, emptied first, as
# the directory that receives new inputs (libFuzzer writes into its first corpus directory).
set -e
dir=$1
shift
rm -rf "$dir"
mkdir -p "$dir"
fuzzer=$1
shift
exec "$fuzzer" "$dir" "$@"
