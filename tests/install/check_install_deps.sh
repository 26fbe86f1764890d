#!/usr/bin/env bash
# scripts/install-deps with a package missing, on a fake system (dpkg-query,
# id, sudo and apt-get are stand-ins on PATH): an ordinary user without sudo
# is shown a line to run as root, and that line is exactly what the script
# itself runs as root, saying so in one line and keeping apt's report out of
# sight unless apt fails.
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
fake apt-get 'echo "apt-get $*" >>"$APT_LOG"; echo "Reading package lists..."
echo "debconf: delaying package configuration" >&2; [ -z "$APT_FAILS" ]'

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

said=$(FAKE_UID=0 "$script" 2>&1) || fail "the install as root failed: $said"
[ "$said" = "install-deps: installing libvterm-dev" ] || fail "the install said: $said"
ran=$(sed -n 1p "$APT_LOG")" && "$(sed -n 2p "$APT_LOG")
[ "$shown" = "$ran" ] || fail "shown: '$shown'; ran: '$ran'"
case "$ran" in
*"--no-install-recommends libvterm-dev") ;;
*) fail "the install was not of the missing package alone: $ran" ;;
esac

rm "$APT_LOG"
if said=$(APT_FAILS=yes FAKE_UID=0 "$script" 2>&1); then
    fail "a failed apt-get was taken for an install"
fi
grep -q '^Reading package lists' <<<"$said" || fail "apt's report on its failure was not shown: $said"
