#!/bin/bash
# deb.sh BUILD-DIR VERSION MAKER YEAR HOST-CONFIG
# The Debian package cpack makes of the native build, looked at with dpkg-deb and lintian:
# its file name and control fields, the files it installs and their modes, the host's
# settings page in it (host-config.py), its copyright file and changelog, the desktop
# entry, the manual page, and the packaged program, which must be stripped and hardened
# and take from --speed exactly the values the page's slider passes, from its Slow
# end to its Fast end.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR
. "$here/package-lib.sh"
build=$1
version=$2
maker=$3
year=$4
config=$5
arch=$(dpkg --print-architecture) || fail "dpkg --print-architecture failed"
name=quibel_${version}_$arch.deb
deb=$PACKAGE_WORK/$name
program=usr/libexec/xscreensaver/quibel
page=usr/share/xscreensaver/config/quibel.xml
desktop=usr/share/applications/screensavers/quibel.desktop
manual=usr/share/man/man6/quibel.6x.gz
copyright=usr/share/doc/quibel/copyright
changelog=usr/share/doc/quibel/changelog.gz

check "cpack makes $name"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$PACKAGE_WORK" >"$PACKAGE_WORK/cpack.log" 2>&1 ||
    { tail -n 20 "$PACKAGE_WORK/cpack.log"; fail "cpack failed"; }
made=$(cd "$PACKAGE_WORK" && echo *.deb)
[ "$made" = "$name" ] || fail "cpack made '$made', expected $name"

# Field:what its value must match (an extended regular expression; the first line of it
# for Description).
fields=(
    "Package:^quibel$"
    "Version:^${version//./\\.}$"
    "Architecture:^$arch$"
    "Maintainer:^$maker <[^<>@ ]+@example\.(com|org)>$"
    "Section:^x11$"
    "Description:^cube turning and drifting over a black screen, for XScreenSaver$"
    "Depends:(^|, )libx11-6( \([^)]*\))?(,|$)"
    "Depends:(^|, )libxext6( \([^)]*\))?(,|$)"
    "Recommends:^xscreensaver$"
)
for entry in "${fields[@]}"; do
    IFS=: read -r field pattern <<<"$entry"
    value=$(dpkg-deb -f "$deb" "$field" | head -n 1)
    echo "$field: $value"
    [[ $value =~ $pattern ]] || fail "the $field field is '$value', expected to match $pattern"
done

check "lintian -EvIL +pedantic finds no error nor warning, nor any tag the package once had"
# Exit code 1 is lintian's own failure, 2 a tag of a level --fail-on names.
lintian -EvIL +pedantic --fail-on error,warning "$deb" >"$PACKAGE_WORK/lintian.log" 2>&1
code=$?
cat "$PACKAGE_WORK/lintian.log"
[ "$code" = 1 ] && fail "lintian could not run"
[ "$code" = 0 ] || problem "lintian gives errors or warnings (above), exit code $code"
# Tags lintian gives only as information, which the package must not have either; a
# build without the optimiser (QUIBEL_FORTIFIED=OFF, the sanitized one) has no checked functions.
tags=(binary-has-unneeded-section hardening-no-bindnow hardening-no-relro)
[ "${QUIBEL_FORTIFIED:-ON}" = ON ] && tags+=(hardening-no-fortify-functions)
for tag in "${tags[@]}"; do
    grep -Eq "^[A-Z]: quibel: $tag( |$)" "$PACKAGE_WORK/lintian.log" && problem "lintian tags the package $tag"
done

check "the package holds its six files, owned by root, and directories only besides"
contents=$(dpkg-deb -c "$deb") || fail "dpkg-deb -c failed"
echo "$contents"
files=$(awk '$1 !~ /^d/ {print $1, $2, $6}' <<<"$contents" | sort -k 3)
expected_files="-rwxr-xr-x root/root ./$program
-rw-r--r-- root/root ./$desktop
-rw-r--r-- root/root ./$changelog
-rw-r--r-- root/root ./$copyright
-rw-r--r-- root/root ./$manual
-rw-r--r-- root/root ./$page"
[ "$files" = "$expected_files" ] || problem "the package's files are
$files
expected
$expected_files"
odd_directories=$(awk '$1 ~ /^d/ && ($1 != "drwxr-xr-x" || $2 != "root/root")' <<<"$contents")
[ -z "$odd_directories" ] || fail "directories not drwxr-xr-x root/root: $odd_directories"

root=$PACKAGE_WORK/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"

check "the settings page is the build's, and parses with the Speed slider"
cmp -s "$root/$page" "$config" || fail "the packaged $page differs from $config"
slider=$(python3 "$here/host-config.py" "$root/$page" "$maker" "$year") || fail "$slider"
read -r slowest fastest default <<<"$slider"
echo "Speed slider: --speed $slowest at Slow, $fastest at Fast, default $default"
low=$fastest high=$slowest

check "the packaged program is stripped of its debug sections, .comment and .note"
sections=$(readelf -S -W "$root/$program") || fail "readelf cannot read the packaged program"
for section in .debug_info .comment .note; do
    grep -Eq "\] ${section//./\\.} " <<<"$sections" && problem "the packaged program has a $section section"
done

check "the copyright file names the maker and the year; the changelog this version"
grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$root/$copyright" ||
    problem "$copyright is not in the machine-readable format"
grep -qx "Copyright: $year $maker" "$root/$copyright" || problem "$copyright has no 'Copyright: $year $maker'"
entry=$(zcat "$root/$changelog" | head -n 1)
echo "$changelog: $entry"
[[ $entry == "quibel ($version) "* ]] || problem "$changelog begins '$entry', not with version $version"

check "the desktop entry is valid and runs the packaged program"
check_desktop_entry "$root/$desktop" "/$program"
cat "$root/$desktop"

check "the manual page renders, names every option and gives the Speed range"
check_manual_page "$root/$manual" "$low" "$high" "$default"

check "the packaged program takes --speed from $low to $high and refuses either side"
# Value:whether the program takes it. Taken, it goes on to open the display, which is
# not there; refused, it says so on one line, then the usage line, and ends with exit
# code 1.
speeds=("$low:taken" "$high:taken" "$default:taken" "$((low - 1)):refused" "$((high + 1)):refused")
for entry in "${speeds[@]}"; do
    IFS=: read -r speed want <<<"$entry"
    message=$(env -u DISPLAY XDG_CONFIG_HOME="$PACKAGE_WORK/config" "$root/$program" --speed "$speed" /x 2>&1)
    code=$?
    echo "--speed $speed: exit code $code, '$message'"
    refusal="quibel: --speed needs a whole number from $low to $high, not '$speed'"
    usage="usage: quibel [--root | --window-id ID | --window] [--display NAME] [--speed N]"
    if [ "$want" = taken ]; then
        [[ $message == *--speed* ]] && fail "--speed $speed, inside the slider's range, was refused: $message"
    elif [ "$message" != "$refusal"$'\n'"$usage" ] || [ "$code" != 1 ]; then
        fail "--speed $speed, outside the slider's range: exit code $code, '$message', expected 1, '$refusal' and the usage line"
    fi
done
finish "$name: its fields, lintian, its files, the settings page, the desktop entry, the manual page and the program"
