#!/usr/bin/env bash
# scripts/install-deps with a package missing, on a fake system (dpkg-query,
# id, sudo and apt-get are stand-ins on PATH): an ordinary user without sudo
# is shown a line to run as root, and that line is exactly what the script
# itself runs as root.
set -euo pipefail
script=$1

fakes=$(mktemp -d)
trap 'rm -rf "$fakes"' EXIT
fake() {
    printf '#!/bin/sh\n%s\n' "$2" >"$fakes/$1"
    chmod +x "$fakes/$1"
}
fake dpkg-query '[ "$3" = libvterm-dev ] || printf "install ok installed"'
fake id 'echo "$FAKE_UID"'
fake sudo 'exit 1'
fake apt-get 'echo "apt-get $*" >>"$APT_LOG"'

fail() {
    echo "check_install_deps: $*" >&2
    exit 1
}

export PATH="$fakes:$PATH" APT_LOG=$fakes/apt.log
if FAKE_UID=1000 "$script" 2>"$fakes/shown"; then
    fail "a user who cannot install was not refused"
fi
shown=$(sed -n 's/^install-deps: run as root: //p' "$fakes/shown")
[ -n "$shown" ] || fail "no line to run was shown: $(cat "$fakes/shown")"
[ ! -e "$APT_LOG" ] || fail "apt-get ran for a user who cannot install"

FAKE_UID=0 "$script" >/dev/null || fail "the install as root failed"
ran=$(sed -n 1p "$APT_LOG")" && "$(sed -n 2p "$APT_LOG")
[ "$shown" = "$ran" ] || fail "shown: '$shown'; ran: '$ran'"
case "$ran" in
*"--no-install-recommends libvterm-dev") ;;
*) fail "the install was not of the missing package alone: $ran" ;;
esac
