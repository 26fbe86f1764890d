#!/usr/bin/env bash
# Checks the Debian package that cpack made from a build tree into an output
# directory: the name carries the project's version and the architecture, it
# declares the ncurses runtime among its dependencies, and it holds the
# program, the manual page and the sample data under /usr.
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
grep -q 'libncursesw6' <<<"$depends" || fail "the ncurses runtime is not a dependency: $depends"

contents=$(dpkg-deb -c "$package" | awk '{print $6}')
for path in ./usr/bin/vexaline ./usr/share/man/man1/vexaline.1 \
    ./usr/share/vexaline/LETTERS ./usr/share/vexaline/FROM_WHO; do
    grep -qx "$path" <<<"$contents" || fail "$path is missing"
done
echo "check_package: $(basename "$package") depends on: $depends"
