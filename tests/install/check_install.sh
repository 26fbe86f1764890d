#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the result: the program
# in bin/ runs, names the project's version and the installed sample data
# (those alone: it never looks for a source tree's data/ instead), the manual page is in share/man/man1/ (compressed) and renders, the
# copyright file and the changelog are in share/doc/vexaline/, and every
# sample data file is in share/vexaline/ byte for byte.
set -euo pipefail
build_dir=$1
source_dir=$2
version=$3

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --prefix "$prefix" >/dev/null

fail() {
    echo "check_install: $*" >&2
    exit 1
}

program=$prefix/bin/vexaline
[ -x "$program" ] || fail "no executable $program"
actual=$("$program" --version)
[ "$actual" = "vexaline $version" ] || fail "--version printed '$actual'"
"$program" --help | grep -q '^Usage: vexaline' || fail "--help printed no usage line"
# The program finds its sample data wherever the prefix is.
"$program" --help | grep -qF "$prefix/share/vexaline" ||
    fail "--help does not name $prefix/share/vexaline"

page=$prefix/share/man/man1/vexaline.1.gz
zcat "$page" 2>/dev/null | cmp -s - "$source_dir/doc/vexaline.1" ||
    fail "manual page missing or different: $page"
docs=$prefix/share/doc/vexaline
cmp -s "$docs/copyright" "$source_dir/packaging/copyright" || fail "no copyright file in $docs"
zcat "$docs/changelog.gz" 2>/dev/null | cmp -s - "$source_dir/packaging/changelog" ||
    fail "no changelog in $docs"
MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q 'VEXALINE' || fail "man -l shows nothing"

for name in LETTERS FROM_WHO; do
    sample=$source_dir/data/$name
    installed=$prefix/share/vexaline/$name
    cmp -s "$sample" "$installed" || fail "sample data missing or different: $installed"
done

# Without its installed samples, and with a data/ directory full of them where
# a build tree's program would find its source tree's, the program still
# names its own: where they lie is fixed when it is built, not looked for.
mkdir "$prefix/data"
mv "$prefix/share/vexaline/LETTERS" "$prefix/share/vexaline/FROM_WHO" "$prefix/data/"
"$program" --help | grep -qxF "        $prefix/share/vexaline" ||
    fail "without its samples, --help names another directory: $("$program" --help | sed -n 7p)"
mv "$prefix/data/LETTERS" "$prefix/data/FROM_WHO" "$prefix/share/vexaline/"
rmdir "$prefix/data"

# (A program that holds static archives brings lintian's notes on it.)
unexpected=$(cd "$prefix" && find . -type f ! -path ./bin/vexaline \
    ! -path ./share/man/man1/vexaline.1.gz ! -path './share/vexaline/*' \
    ! -path ./share/doc/vexaline/copyright ! -path ./share/doc/vexaline/changelog.gz \
    ! -path ./share/lintian/overrides/vexaline)
[ -z "$unexpected" ] || fail "unexpected files installed: $unexpected"
