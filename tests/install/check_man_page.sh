#!/usr/bin/env bash
# Renders the manual page with every groff warning enabled; any warning or
# error fails, as does a page that renders to nothing.
set -euo pipefail
page=$1
warnings=$(groff -ww -man -Tutf8 "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
    echo "$warnings" >&2
    exit 1
fi
lines=$(groff -man -Tutf8 "$page" 2>/dev/null | wc -l)
if [ "$lines" -lt 100 ]; then
    echo "check_man_page: only $lines lines rendered" >&2
    exit 1
fi
