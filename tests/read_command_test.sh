#!/usr/bin/env bash
# The manual page's command for reading output.txt in a script gets all four values, the
# last one too, which has no line break after it, and without their padding.
# Usage: read_command_test.sh FEM1D SOURCE_DIR
set -euo pipefail
fem1d=$(realpath "$1")
command=$("$2/tests/readme.sh" read-command)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$fem1d" >/dev/null
got=$(bash -c "$command")
expected=$(awk '{ print $1 }' output.txt)
[ "$(wc -l <<<"$expected")" = 4 ] || { echo "fem1d saved no four values:"; cat output.txt; exit 1; }
[ "$got" = "$expected" ] || { printf 'the manual page command "%s" reads:\n%s\nnot:\n%s\n' "$command" "$got" "$expected"; exit 1; }
echo "the manual page's command reads the four values: ${got//$'\n'/ }"
