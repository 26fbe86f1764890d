#!/usr/bin/env bash
# Runs end-to-end tests against the release build's program: builds it (the
# release preset, the program alone), then the tests the filter names with
# VEXALINE_TESTED_PROGRAM set to it.
#   run_on_release_program.sh SOURCE_DIR E2E_TEST_BINARY GTEST_FILTER
set -euo pipefail
source_dir=$1
tests=$2
filter=$3

cd "$source_dir"
cmake --preset release >/dev/null
cmake --build --preset release --target vexaline -j "${JOBS:-4}" >/dev/null
program=$source_dir/build/release/vexaline
cd - >/dev/null
# A pattern that names no test (a suite renamed) would leave the release
# program untested there while the run still passes.
IFS=: read -r -a patterns <<<"$filter"
for pattern in "${patterns[@]}"; do
    if ! "$tests" --gtest_list_tests --gtest_filter="$pattern" | grep -q '^  '; then
        echo "run_on_release_program: no test matches $pattern" >&2
        exit 1
    fi
done
VEXALINE_TESTED_PROGRAM=$program exec "$tests" --gtest_filter="$filter"
