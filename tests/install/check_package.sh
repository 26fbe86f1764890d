#!/usr/bin/env bash
# Checks the Debian package that cpack made from a build tree into an output
# directory: the name carries the project's version and the architecture, it
# depends on nothing (its program is the static one of the release options),
# it holds the stripped program, the compressed manual page, the sample data,
# the copyright file and a changelog of this version under /usr with the
# checksums of them all, and lintian finds no error and no warning in it.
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
[ -z "$depends" ] || fail "the static program should need no other package: $depends"

contents=$(dpkg-deb -c "$package" | awk '{print $6}')
for path in ./usr/bin/vexaline ./usr/share/man/man1/vexaline.1.gz \
    ./usr/share/vexaline/LETTERS ./usr/share/vexaline/FROM_WHO \
    ./usr/share/doc/vexaline/copyright ./usr/share/doc/vexaline/changelog.gz; do
    grep -qx "$path" <<<"$contents" || fail "$path is missing"
done

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -R "$package" "$unpacked"
file -b "$unpacked/usr/bin/vexaline" | grep -q ', stripped' || fail "the program is not stripped"
file -b "$unpacked/usr/bin/vexaline" | grep -q 'static-pie linked' ||
    fail "the program is not a static position-independent executable"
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

echo "check_package: $(basename "$package") depends on: ${depends:-nothing}; lintian: no error, no warning"
