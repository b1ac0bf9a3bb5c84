# shellcheck shell=bash
# The command-line tables of both builds: long arguments, arguments as a table shows
# them, and the rows, in the caller's row_format, gathered in TABLE.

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
