#!/usr/bin/env bash
# Checks the Debian package that cpack made from a build tree into an output
# directory: the name carries the project's version and the architecture; it
# depends on the package of every shared library its program loads and names
# in Static-Built-Using the source package and version of every static archive
# linked into it (the static program of the release options loads none and
# holds the C and C++ runtimes, utf8proc and unibilium; VEXALINE_SHARED_LIBRARIES
# moves the last two to Depends); it holds the stripped program, the
# compressed manual page, the sample data, the MIT licence as the copyright
# file and a changelog of this version under /usr with the checksums of them
# all, and lintian finds no error and no warning in it.
#   check_package.sh BUILD_DIR OUTPUT_DIR
set -euo pipefail
build_dir=$1
output_dir=$2

fail() {
    echo "check_package: $*" >&2
    exit 1
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build_dir"
package=$output_dir/vexaline_${version}_$(dpkg --print-architecture).deb
[ -f "$package" ] || fail "no package $package"
[ "$(dpkg-deb -f "$package" Package)" = vexaline ] || fail "not the vexaline package"
[ "$(dpkg-deb -f "$package" Version)" = "$version" ] || fail "version is not $version"
depends=$(dpkg-deb -f "$package" Depends)
static_built_using=$(dpkg-deb -f "$package" Static-Built-Using)

contents=$(dpkg-deb -c "$package" | awk '{print $6}')
for path in ./usr/bin/vexaline ./usr/share/man/man1/vexaline.1.gz \
    ./usr/share/vexaline/LETTERS ./usr/share/vexaline/FROM_WHO \
    ./usr/share/doc/vexaline/copyright ./usr/share/doc/vexaline/changelog.gz; do
    grep -qx "$path" <<<"$contents" || fail "$path is missing"
done

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -R "$package" "$unpacked"
program=$unpacked/usr/bin/vexaline
file -b "$program" | grep -q ', stripped' || fail "the program is not stripped"
setting() { sed -n "s/^$1:[A-Z]*=//p" "$build_dir/CMakeCache.txt"; }
if [ "$(setting VEXALINE_STATIC_RUNTIME)" = ON ]; then
    file -b "$program" | grep -q 'static-pie linked' ||
        fail "the program is not a static position-independent executable"
fi

# Each shared library the program loads comes from a package it depends on.
relations=" $(tr ',|' '  ' <<<"$depends") "
for library in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    holders=$(dpkg-query -S "*/$library" 2>/dev/null | sed 's/[:,].*//' | sort -u)
    [ -n "$holders" ] || fail "no installed package holds $library"
    held=no
    for holder in $holders; do
        [[ $relations == *" $holder "* ]] && held=yes
    done
    [ "$held" = yes ] || fail "Depends ($depends) names no package holding $library"
done
# Each static archive linked into it is named with its source package's version.
archives=()
if [ "$(setting VEXALINE_SHARED_LIBRARIES)" != ON ]; then
    archives+=("$(setting vexaline_utf8proc_STATIC_LIBRARY)" "$(setting vexaline_unibilium_STATIC_LIBRARY)")
fi
if [ "$(setting VEXALINE_STATIC_RUNTIME)" = ON ]; then
    for runtime in libc.a libstdc++.a libgcc.a; do
        archives+=("$(realpath "$("$(setting CMAKE_CXX_COMPILER)" -print-file-name=$runtime)")")
    done
fi
for archive in "${archives[@]}"; do
    holder=$(dpkg-query -S "$archive" | sed 's/[:,].*//')
    source=$(dpkg-query -W -f='${source:Package} (= ${source:Version})' "$holder")
    [[ ", $static_built_using, " == *", $source, "* ]] ||
        fail "Static-Built-Using ($static_built_using) does not name $source, which holds $archive"
done
[ ${#archives[@]} -gt 0 ] || [ -z "$static_built_using" ] ||
    fail "Static-Built-Using ($static_built_using) for a program that holds no static archive"
grep -qx 'License: Expat' "$unpacked/usr/share/doc/vexaline/copyright" ||
    fail "the copyright file does not give the MIT (Expat) licence"
changelog_version=$(zcat "$unpacked/usr/share/doc/vexaline/changelog.gz" |
    sed -n '1s/^vexaline (\([^)]*\)).*/\1/p')
[ "$changelog_version" = "$version" ] ||
    fail "the changelog's latest entry is '$changelog_version', not $version (packaging/changelog)"
(cd "$unpacked" && md5sum --quiet -c DEBIAN/md5sums) || fail "md5sums do not match"
files=$(cd "$unpacked" && find usr -type f | sort)
summed=$(awk '{print $2}' "$unpacked/DEBIAN/md5sums" | sort)
[ "$files" = "$summed" ] || fail "md5sums do not cover every file"

findings=$(lintian "$package" 2>&1 | grep -E '^[EW]: ' || true)
[ -z "$findings" ] || fail "lintian: $findings"

echo "check_package: $(basename "$package") depends on: ${depends:-nothing};" \
    "holds statically: ${static_built_using:-nothing}; lintian: no error, no warning"
