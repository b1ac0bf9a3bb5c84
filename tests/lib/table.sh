# shellcheck shell=bash
# shellcheck disable=SC2154 # the caller sets row_format and the long arguments
# The tables of the hostile tests: rows in the caller's row_format, gathered in TABLE
# and printed under their headings; and the command-line table of both builds, with its
# long arguments and arguments as a table shows them.

long_x() { head -c "$1" /dev/zero | tr '\0' "${2:-x}"; }

# shown ARG: an argument as the table shows it: quoted, long ones cut short.
shown() {
    local arg=$1
    if [ ${#arg} -gt 24 ]; then
        printf "'%s...' (%d chars)" "${arg:0:8}" ${#arg}
    else
        printf "'%s'" "$arg"
    fi
}

TABLE=()
row() {
    # shellcheck disable=SC2059 # the format is the table's
    TABLE+=("$(printf "$row_format" "$@")")
}

# verdict_row FAILURES FIELDS...: ends a row whose program wrote to $E2E_ERR: a
# sanitizer's report there is a problem; the row is FIELDS, the verdict (WRONG when a
# problem came since E2E_FAILURES was FAILURES, else ok) and stderr's first line.
verdict_row() {
    local failures=$1 report verdict=ok
    shift
    report=$(sanitizer_report "$E2E_ERR")
    [ -z "$report" ] || problem "$1: a sanitizer's report on stderr: $report"
    [ "$E2E_FAILURES" != "$failures" ] && verdict=WRONG
    row "$@" "$verdict" "$(head -n 1 "$E2E_ERR" | head -c 120)"
}

# print_table HEADINGS...: the headings, then TABLE's rows.
print_table() {
    # shellcheck disable=SC2059 # the format is the table's
    printf "$row_format\n" "$@"
    printf '%s\n' "${TABLE[@]}"
}

# command_line_rows CASE: the command lines both builds are tried with, a call
# "CASE WINDOWS NATIVE ARGS..." each, with the outcome each build must give
# (tests/hostile/command-lines.sh says what each outcome means). In the arguments @H@
# stands for the preview host's window. The caller sets long_s, long_q and long_digits
# (as long as an argument may be), huge_s and huge_digits (longer than Windows takes).
command_line_rows() {
    local c=$1
    "$c" settings settings
    "$c" none none ""
    "$c" none none "/"
    "$c" none none "-"
    # A long option natively, which the program does not know.
    "$c" none refused "--s"
    "$c" none none "//s"
    "$c" full full "/S"
    "$c" full full "-s"
    "$c" full full "s"
    "$c" full full "screen"
    "$c" full full "/s" "extra" "words"
    "$c" settings settings "/c:123"
    "$c" settings settings "/c"
    "$c" settings settings "-C"
    "$c" settings settings "c"
    "$c" none none "x"
    "$c" none none "/x"
    "$c" none none " s"
    "$c" none none "/ s"
    "$c" none none "/p"
    "$c" none none "/p" ""
    "$c" none none "/p" "0"
    "$c" none none "/p" "-5"
    "$c" none no-window "/p" "99999999999"
    "$c" none none "/p" "abc"
    "$c" none no-window "/p" "4711"
    "$c" preview preview "/p" "@H@"
    "$c" preview preview "/P" "@H@"
    "$c" preview preview "/p" "  @H@abc"
    "$c" preview preview "-p" "+@H@"
    "$c" full full "$long_s"
    "$c" none none "$long_q"
    "$c" none no-window "/p" "$long_digits"
    # Natively no limit refuses it.
    "$c" too-long full "$huge_s"
    "$c" too-long no-window "/p" "$huge_digits"
    "$c" none none "/é"
    "$c" none none "/Überall"
    "$c" none none "/ß"
    "$c" none none "/ちs"
    "$c" none none "/😀"
    "$c" full full "/sé"
    # On Windows the ANSI arguments come from the system's conversion, which maps a
    # full-width S to S (best fit); natively they are UTF-8 bytes, which nothing converts.
    "$c" full none "/Ｓ"
}
