#!/usr/bin/env bash
# Plants an arrow pointing up in a scratch copy of the sources, one at a time,
# and checks that the build of the layer refuses it with the reason expected:
#   check_layer_refusals.sh SOURCE_DIR CXX_COMPILER
# - a widget that includes a workflow header by a relative path (the include
#   check of the layer);
# - a widget that includes it by its path from src/ (not in the widgets'
#   include trees: the compiler finds no such file);
# - a platform source that includes a terminal header, header-only code that
#   nothing would link (not in the platform's trees either);
# - a platform source that calls a workflow function it declares by hand (the
#   link of the layer on its own).
# Each refusal's message is printed, so `ctest -V` shows them.
set -euo pipefail
source_dir=$1
compiler=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
copy=$scratch/source
build=$scratch/build
mkdir -p "$copy"
tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf -
generator=()
if command -v ninja >/dev/null; then
    generator=(-G Ninja)
fi
log=$scratch/log
cmake -S "$copy" -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER="$compiler" \
    -DVEXALINE_TESTS=OFF >"$log" 2>&1 || { cat "$log"; exit 1; }

failures=0
# refused NAME FILE TARGET EXPECTED: with FILE planted (read from standard
# input), building TARGET must fail and say EXPECTED; FILE is removed after.
refused() {
    local name=$1 file=$2 target=$3 expected=$4
    mkdir -p "$(dirname "$copy/$file")"
    cat >"$copy/$file"
    if cmake --build "$build" --target "$target" -j "${JOBS:-4}" >"$log" 2>&1; then
        echo "NOT REFUSED: $name: the build of $target took $file"
        failures=$((failures + 1))
    elif ! grep -qF -- "$expected" "$log"; then
        echo "REFUSED FOR ANOTHER REASON: $name: no \"$expected\" in:"
        cat "$log"
        failures=$((failures + 1))
    else
        echo "refused: $name:"
        grep -F -B2 -A3 -- "$expected" "$log" | sed 's/^/    /'
    fi
    rm -f "$copy/$file"
}

# The layers as they stand build, so a refusal below is the plant's doing.
if ! cmake --build "$build" --target vexaline_platform_layer_check vexaline_widgets \
    -j "${JOBS:-4}" >"$log" 2>&1; then
    echo "the unplanted copy does not build:"
    cat "$log"
    exit 1
fi

refused "a widget includes a workflow header by a relative path" \
    src/widgets/planted.cpp vexaline_widgets \
    'src/widgets/planted.cpp: #include "../workflow/letter_workflow.h"' <<'CODE'
#include "../workflow/letter_workflow.h"
CODE

refused "a widget includes a workflow header" \
    src/widgets/planted.cpp vexaline_widgets \
    'workflow/letter_workflow.h: No such file or directory' <<'CODE'
#include "workflow/letter_workflow.h"
CODE

refused "a platform source includes a header-only terminal header" \
    src/platform/screen/planted.cpp vexaline_platform \
    'terminal/terminal_display.h: No such file or directory' <<'CODE'
#include "terminal/terminal_display.h"
CODE

refused "a platform source calls a workflow function declared by hand" \
    src/platform/planted.cpp vexaline_platform_layer_check \
    'undefined reference to `vexaline::LetterFileBytes' <<'CODE'
#include <string>
#include <vector>

#include "platform/text/text.h"

namespace vexaline {
std::string LetterFileBytes(const std::vector<Text>& lines);
std::string PlantedUpwardCall() { return LetterFileBytes({}); }
}  // namespace vexaline
CODE

exit $((failures > 0))
