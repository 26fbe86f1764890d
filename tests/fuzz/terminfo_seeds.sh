#!/usr/bin/env bash
# Writes the seeds of the terminfo fuzzer into a directory: the compiled
# entries of the terminal types the tests use, as this machine's terminfo
# database holds them, so that the seeds are the entries users have.
#   terminfo_seeds.sh OUTPUT_DIRECTORY
set -euo pipefail
out=${1:?usage: terminfo_seeds.sh OUTPUT_DIRECTORY}
mkdir -p "$out"
found=0
for type in xterm-256color vt100 linux screen screen-256color tmux-256color rxvt rxvt-unicode dumb; do
    for database in /etc/terminfo /lib/terminfo /usr/share/terminfo; do
        entry=$database/${type:0:1}/$type
        if [ -f "$entry" ]; then
            cp "$entry" "$out/$type"
            found=$((found + 1))
            break
        fi
    done
done
if [ "$found" -eq 0 ]; then
    echo "terminfo_seeds.sh: no terminfo entry found for the seeds" >&2
    exit 1
fi
