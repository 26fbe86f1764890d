#!/usr/bin/env bash
# Builds the fuzz target in build/fuzz (clang, libFuzzer) and runs it.
#   run.sh hunt SECONDS   fuzz for that long, growing build/fuzz/corpus from the seeds
#   run.sh replay         every seed, then a fixed number of inputs from a fixed
#                         seed: the same verdict on every run; any finding fails
# A finding is written to build/fuzz/findings/; add it to tests/fuzz/corpus/
# (and a unit test where it shows a reader rule) once it is fixed.
set -euo pipefail
cd "$(dirname "$0")/../.."

mode=${1:-}
build_dir=build/fuzz
seeds=tests/fuzz/selection_file_corpus
dictionary=tests/fuzz/selection_file.dict
replay_runs=20000
replay_seed=1

cmake -S tests/fuzz -B "$build_dir" -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j "${JOBS:-$(nproc)}" >/dev/null
fuzzer=$build_dir/selection_file_fuzzer
mkdir -p "$build_dir/findings"
common=(-dict="$dictionary" -artifact_prefix="$build_dir/findings/" -timeout=10
    -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1)

case "$mode" in
hunt)
    seconds=${2:-60}
    mkdir -p "$build_dir/corpus"
    "$fuzzer" "${common[@]}" -max_total_time="$seconds" "$build_dir/corpus" "$seeds"
    ;;
replay)
    # A fresh working corpus each time, so earlier hunts do not change the verdict.
    work=$(mktemp -d "$build_dir/replay.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    cp "$seeds"/* "$work"/
    # Comparison tracing feeds pointer values into the mutations, which differ
    # from run to run; without it a fixed seed gives the same inputs each time.
    "$fuzzer" "${common[@]}" -runs="$replay_runs" -seed="$replay_seed" -use_cmp=0 "$work"
    ;;
*)
    echo "usage: $0 hunt SECONDS | replay" >&2
    exit 2
    ;;
esac
