#!/usr/bin/env bash
# The table of labels under a heading of CONTRIBUTING.md names exactly the labels of a
# build's tests: each label in the table has tests, and each test has a label of the
# table, so that the ctest -L commands there run what the table says.
# Usage: labels_test.sh HEADING BUILD_FOLDER [CTEST FILTER...], such as -R '^ci\.'
set -euo pipefail
doc=$(dirname "$0")/../CONTRIBUTING.md
heading=${1:?usage: labels_test.sh HEADING BUILD_FOLDER [CTEST FILTER...]}
dir=${2:?the build folder}
shift 2
# The first cell of each row of the section's table, a label in backquotes.
# shellcheck disable=SC2016 # the backquotes are the table's
mapfile -t labels < <(awk -v name="## $heading" '/^## / { inside = $0 == name; next } inside' "$doc" |
  sed -n 's/^| `\([^`]*\)` |.*/\1/p')
[ ${#labels[@]} != 0 ] || { echo "CONTRIBUTING.md has no table of labels under \"$heading\""; exit 1; }
# ctest, even only listing, rewrites the log of the folder it runs in; so it lists the
# build's tests from a folder of its own, which takes them in as a subfolder, and the
# log of a ctest run in the build folder itself, such as the one running this, is kept.
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf 'subdirs([==[%s]==])\n' "$(realpath "$dir")" >"$probe/CTestTestfile.cmake"
list() { ctest --test-dir "$probe" -N -FA '.*' "$@"; } # the tests selected, not their fixtures
count() {
  local listed
  listed=$(list "$@")
  sed -n 's/^Total Tests: //p' <<<"$listed" | grep -x '[0-9]*'
}
status=0
for label in "${labels[@]}"; do
  n=$(count "$@" -L "^$label\$")
  [ "$n" != 0 ] || { echo "CONTRIBUTING.md's table under \"$heading\" names $label, which no test has"; status=1; }
done
others="^($(IFS='|' && echo "${labels[*]}"))\$"
n=$(count "$@" -LE "$others")
[ "$n" = 0 ] || {
  echo "tests whose label CONTRIBUTING.md's table under \"$heading\" does not name, or that have none:"
  list "$@" -LE "$others" | grep 'Test *#'
  status=1
}
exit $status
