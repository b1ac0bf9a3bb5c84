#!/bin/bash
# install.sh BUILD-DIR PROGRAM HOST-CONFIG
# cmake --install of the native build into a staging root (DESTDIR), at each prefix of
# the table: the program and the host's settings page, each where the host looks for
# it under the prefix and the same as the build's, and no other file.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR
. "$here/package-lib.sh"
build=$1
program=$2
config=$3

for prefix in /usr /usr/local /opt/quibel; do
    check "cmake --install --prefix $prefix into a staging root"
    root=$PACKAGE_WORK/root${prefix//\//-}
    DESTDIR=$root cmake --install "$build" --prefix "$prefix" >"$PACKAGE_WORK/install.log" 2>&1 ||
        { cat "$PACKAGE_WORK/install.log"; fail "cmake --install --prefix $prefix failed"; }
    installed_program=${prefix#/}/libexec/xscreensaver/quibel
    installed_page=${prefix#/}/share/xscreensaver/config/quibel.xml
    files=$(regular_files "$root")
    expected="755 $installed_program
644 $installed_page"
    [ "$files" = "$expected" ] || fail "prefix $prefix installed
$files
expected
$expected"
    cmp -s "$root/$installed_program" "$program" || fail "prefix $prefix: the installed program differs from $program"
    cmp -s "$root/$installed_page" "$config" || fail "prefix $prefix: the installed settings page differs from $config"
    echo "$files"
done
passed "the install puts the program and the settings page under each prefix"
