#!/usr/bin/env bash
# Writes the seeds of the whole-letter fuzzer into a directory, made from the
# end-to-end letter scenarios (tests/e2e/letters/*/), so that the seeds follow
# the screens as they change. Each scenario gives three seeds: as it stands;
# with the first letter file and the printer failing; and with a stop request
# halfway through its keys.
#   letter_seeds.sh OUTPUT_DIRECTORY
# The seed format is the fuzzer's: a settings byte, then LETTERS, FROM_WHO, DF
# and the keys, parted by FF FF "|".
set -euo pipefail
out=${1:?usage: letter_seeds.sh OUTPUT_DIRECTORY}
# A relative directory is the caller's, so it is resolved before the repository's root is entered.
mkdir -p "$out"
out=$(cd "$out" && pwd)
cd "$(dirname "$0")/../.."

# Settings bits, as the fuzzer reads them.
directory_set=4
first_write_fails=16
print_fails=64

# Typed text as key bytes: ASCII as it stands, any other character as F1 and
# its code point in three bytes.
type_bytes() {
    local text=$1 code
    if LC_ALL=C grep -q '^[ -~]*$' <<<"$text"; then
        printf '%s' "$text"
        return
    fi
    for code in $(printf '%s' "$text" | iconv -f UTF-8 -t UTF-32BE | od -An -v -tx1 |
        tr -s ' \n' ' ' | sed 's/^ //' | xargs -n4 | tr -d ' '); do
        if [ $((16#$code)) -ge 32 ] && [ $((16#$code)) -lt 127 ]; then
            printf "\\x${code:6:2}"
        else
            printf "\\xf1\\x${code:2:2}\\x${code:4:2}\\x${code:6:2}"
        fi
    done
}

# The key bytes of a scenario's keys file on standard output. A wait becomes
# two seconds of idleness, so that every pause on the way runs out as it does
# while the end-to-end test waits.
key_bytes() {
    local stop_after=$1 file=$2 count=0 command rest name
    while IFS= read -r line || [ -n "$line" ]; do
        case "$line" in '' | '#'*) continue ;; esac
        command=${line%% *}
        rest=${line#"$command"}
        rest=${rest# }
        count=$((count + 1))
        if [ "$count" -eq "$stop_after" ]; then
            printf '\xf0\x00'
        fi
        case "$command" in
        wait | gone) printf '\x00\x14' ;;
        bells) ;;
        type) type_bytes "$rest" ;;
        paste)
            # The paste's bytes, its escapes (\r, \n, \e, \xHH) read, after
            # their count in two bytes.
            local length
            length=$(printf '%b' "$rest" | wc -c)
            printf '\xf2\x00'
            printf "\\x$(printf '%02x' $((length / 256)))\\x$(printf '%02x' $((length % 256)))"
            printf '%b' "$rest"
            ;;
        key)
            for name in $rest; do
                case "$name" in
                Enter) printf '\r' ;;
                Esc) printf '\x1b' ;;
                Tab) printf '\t' ;;
                Backspace) printf '\b' ;;
                F10) printf '\x80' ;;
                Home) printf '\x81' ;;
                Up) printf '\x82' ;;
                Left) printf '\x83' ;;
                Right) printf '\x84' ;;
                End) printf '\x85' ;;
                Down) printf '\x86' ;;
                Insert) printf '\x87' ;;
                Delete) printf '\x88' ;;
                CtrlD) printf '\x04' ;;
                PgUp) printf '\x89' ;;
                F1) printf '\x8b' ;;
                CtrlG) printf '\x07' ;;
                # Any Alt combination: an extended key without a PC scan code.
                Alt+*) printf '\x9f' ;;
                *) echo "letter_seeds.sh: $file: key $name left out" >&2 ;;
                esac
            done
            ;;
        *) echo "letter_seeds.sh: $file: command $command left out" >&2 ;;
        esac
    done <"$file"
}

seed() {
    local scenario=$1 settings=$2 stop_after=$3 directory=""
    local given=$scenario/given
    if [ -f "$scenario/env" ] && grep -q '^DF=' "$scenario/env"; then
        directory=$(sed -n 's/^DF=//p' "$scenario/env" | sed 's|{run}|/run|')
        settings=$((settings | directory_set))
    fi
    printf "\\x$(printf '%02x' "$settings")"
    cat "$given/LETTERS" 2>/dev/null || true
    printf '\xff\xff|'
    cat "$given/FROM_WHO" 2>/dev/null || true
    printf '\xff\xff|%s\xff\xff|' "$directory"
    key_bytes "$stop_after" "$scenario/keys"
}

scenarios=(tests/e2e/letters/*/)
if [ ! -d "${scenarios[0]}" ]; then
    echo "letter_seeds.sh: no scenario under tests/e2e/letters" >&2
    exit 1
fi
for scenario in "${scenarios[@]}"; do
    scenario=${scenario%/}
    name=$(basename "$scenario")
    lines=$(grep -cv '^\(#.*\)\?$' "$scenario/keys")
    seed "$scenario" 0 0 >"$out/$name"
    seed "$scenario" $((first_write_fails | print_fails)) 0 >"$out/$name-failing"
    seed "$scenario" 0 $((lines / 2)) >"$out/$name-stopped"
done
