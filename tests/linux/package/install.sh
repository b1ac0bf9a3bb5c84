#!/bin/bash
# install.sh BUILD-DIR PROGRAM HOST-CONFIG
# cmake --install of the native build into a staging root (DESTDIR), at each prefix of
# the table: the program and the host's settings page, each where the host looks for
# it under the prefix and the same as the build's, the desktop entry running the program
# there, the manual page where man finds it, the copyright file and changelog, and no
# other file.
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
    installed_entry=${prefix#/}/share/applications/screensavers/quibel.desktop
    installed_manual=${prefix#/}/share/man/man6/quibel.6x.gz
    doc=${prefix#/}/share/doc/quibel
    files=$(regular_files "$root")
    expected="755 $installed_program
644 $installed_entry
644 $doc/changelog.gz
644 $doc/copyright
644 $installed_manual
644 $installed_page"
    [ "$files" = "$expected" ] || fail "prefix $prefix installed
$files
expected
$expected"
    cmp -s "$root/$installed_program" "$program" || fail "prefix $prefix: the installed program differs from $program"
    cmp -s "$root/$installed_page" "$config" || fail "prefix $prefix: the installed settings page differs from $config"
    check_desktop_entry "$root/$installed_entry" "$prefix/libexec/xscreensaver/quibel"
    found=$(MANPATH=$root/${prefix#/}/share/man man -w quibel 2>&1) ||
        fail "prefix $prefix: man -w quibel does not find the page: $found"
    [ "$found" = "$root/$installed_manual" ] || fail "prefix $prefix: man quibel finds $found, not $root/$installed_manual"
    echo "$files"
done
passed "the install puts the program, the settings page, the desktop entry, the manual page and the copyright and changelog under each prefix"
