#!/usr/bin/env bash
# Builds the fuzzers in build/fuzz (clang, libFuzzer) and runs them:
#   selection_file_fuzzer  the data file reader, as the menu reads a file
#   letter_run_fuzzer      whole letters on the model platform
#   presenter_fuzzer       model screens presented to a terminal
#   terminfo_fuzzer        compiled terminfo entries read, expanded and drawn with
#
#   run.sh hunt SECONDS [FUZZER...]  fuzz each (all four unless named) for that
#                                    long, side by side, growing build/fuzz/corpus/
#   run.sh replay [FUZZER...]        for each, every seed, then a fixed number of
#                                    inputs from a fixed seed: the same verdict on
#                                    every run; any finding fails
# A finding is written to build/fuzz/findings/; build/fuzz/FUZZER FILE runs it
# again (with ASAN_OPTIONS=malloc_context_size=30 for whole allocation stacks).
# Once it is mended, add it to the fuzzer's seeds (tests/fuzz/<name>_corpus/)
# and a unit test that shows it.
set -euo pipefail
cd "$(dirname "$0")/../.."

mode=${1:-}
build_dir=build/fuzz
all_fuzzers=(selection_file_fuzzer letter_run_fuzzer presenter_fuzzer terminfo_fuzzer)
replay_runs=20000
replay_seed=1

# The options of one fuzzer: its dictionary and its longest input.
fuzzer_options() {
    case "$1" in
    selection_file_fuzzer) echo "-dict=tests/fuzz/selection_file.dict -max_len=4096" ;;
    letter_run_fuzzer) echo "-dict=tests/fuzz/letter_run.dict -max_len=2048" ;;
    presenter_fuzzer) echo "-max_len=128" ;;
    terminfo_fuzzer) echo "-dict=tests/fuzz/terminfo.dict -max_len=8192" ;;
    *)
        echo "run.sh: no fuzzer $1 (${all_fuzzers[*]})" >&2
        exit 2
        ;;
    esac
}

# The seeds of one fuzzer, copied into a directory: its own, for the
# whole-letter fuzzer those made from the end-to-end letter scenarios, and for
# the terminfo fuzzer the entries of the terminal types the tests use.
copy_seeds() {
    local fuzzer=$1 into=$2 seeds=tests/fuzz/${1%_fuzzer}_corpus
    mkdir -p "$into"
    if [ -d "$seeds" ]; then
        cp "$seeds"/* "$into"/
    fi
    if [ "$fuzzer" = letter_run_fuzzer ]; then
        tests/fuzz/letter_seeds.sh "$into"
    fi
    if [ "$fuzzer" = terminfo_fuzzer ]; then
        tests/fuzz/terminfo_seeds.sh "$into"
    fi
}

cmake -S tests/fuzz -B "$build_dir" -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j "${JOBS:-$(nproc)}" >/dev/null
mkdir -p "$build_dir/findings"
common=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1)

case "$mode" in
hunt)
    seconds=${2:-60}
    shift $(($# < 2 ? $# : 2))
    fuzzers=("${@:-${all_fuzzers[@]}}")
    pids=()
    for fuzzer in "${fuzzers[@]}"; do
        fuzzer_options "$fuzzer" >/dev/null  # an unknown name ends the script here
        read -ra options <<<"$(fuzzer_options "$fuzzer")"
        corpus=$build_dir/corpus/$fuzzer
        copy_seeds "$fuzzer" "$build_dir/seeds/$fuzzer"
        mkdir -p "$corpus"
        echo "run.sh: $fuzzer for $seconds s, log in $build_dir/$fuzzer.log"
        "$build_dir/$fuzzer" "${common[@]}" "${options[@]}" -max_total_time="$seconds" \
            -artifact_prefix="$build_dir/findings/$fuzzer-" "$corpus" "$build_dir/seeds/$fuzzer" \
            >"$build_dir/$fuzzer.log" 2>&1 &
        pids+=($!)
    done
    status=0
    for i in "${!pids[@]}"; do
        if ! wait "${pids[$i]}"; then
            status=1
            echo "run.sh: ${fuzzers[$i]} found a fault; see $build_dir/${fuzzers[$i]}.log" >&2
        fi
        grep -E '^#[0-9]+[[:space:]]+DONE|^stat::number_of_executed_units|^stat::average_exec_per_sec' \
            "$build_dir/${fuzzers[$i]}.log" | sed "s/^/${fuzzers[$i]}: /" || true
    done
    exit "$status"
    ;;
replay)
    shift
    fuzzers=("${@:-${all_fuzzers[@]}}")
    fixed_addresses=(setarch "$(uname -m)" -R)
    if ! "${fixed_addresses[@]}" true 2>/dev/null; then
        echo "run.sh: addresses cannot be fixed here (setarch -R); the replay may vary" >&2
        fixed_addresses=(env)
    fi
    # A fresh working corpus each time, so earlier hunts do not change the verdict.
    work=$(mktemp -d "$build_dir/replay.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    for fuzzer in "${fuzzers[@]}"; do
        fuzzer_options "$fuzzer" >/dev/null  # an unknown name ends the script here
        read -ra options <<<"$(fuzzer_options "$fuzzer")"
        copy_seeds "$fuzzer" "$work/$fuzzer"
        log=$work/$fuzzer.log
        # A fixed seed gives the same inputs each time only where nothing the
        # fuzzer learns from varies between runs: comparison tracing (left out
        # of this build) feeds it pointer values, the words it takes from memmem
        # calls vary as well; the addresses stay put without address space
        # randomisation. Nor may time
        # count: the corpus is not read again every second, and the memory
        # limit is checked at each allocation instead of by a thread whose own
        # allocations, now and then inside a run, send it to the leak check.
        if ! "${fixed_addresses[@]}" "$build_dir/$fuzzer" "${common[@]}" "${options[@]}" \
            -runs="$replay_runs" -seed="$replay_seed" -use_cmp=0 -use_memmem=0 -reload=0 \
            -rss_limit_mb=0 -malloc_limit_mb=2048 \
            -artifact_prefix="$build_dir/findings/$fuzzer-" \
            "$work/$fuzzer" >"$log" 2>&1; then
            tail -n 60 "$log" >&2
            echo "run.sh: $fuzzer found a fault in the replay" >&2
            exit 1
        fi
        grep -E '^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|average_exec_per_sec)' "$log" |
            sed "s/^/$fuzzer: /"
    done
    ;;
*)
    echo "usage: $0 hunt SECONDS [FUZZER...] | replay [FUZZER...]" >&2
    exit 2
    ;;
esac
