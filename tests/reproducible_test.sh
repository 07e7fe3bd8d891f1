#!/usr/bin/env bash
# The Debian package is reproducible: the README's package command, run in two clones
# of the checked-out commit in different folders with SOURCE_DATE_EPOCH set to the
# commit's time, gives the same bytes. That package then goes through the package
# test (its files, control fields and the output contract).
# Usage: reproducible_test.sh SOURCE_DIR FEM1D_TEST
set -euo pipefail
src=$(realpath "$1")
fem1d_test=$(realpath "$2")
git -C "$src" rev-parse -q --verify HEAD >/dev/null 2>&1 ||
  { echo "$src is not a git checkout: skipped"; exit 77; }
command -v dpkg-shlibdeps >/dev/null || { echo "dpkg-shlibdeps is not here: skipped"; exit 77; }
command=$(grep -m1 '^cmake --preset package ' "$src/README.md")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

SOURCE_DATE_EPOCH=$(git -C "$src" log -1 --format=%ct)
export SOURCE_DATE_EPOCH
for copy in one another/copy; do
  git clone -q "$src" "$work/$copy"
  (cd "$work/$copy" && bash -c "$command" >"$work/cpack.log" 2>&1) ||
    { echo "in $copy: $command"; cat "$work/cpack.log"; exit 1; }
done
packages=("$work"/one/build-package/*.deb "$work"/another/copy/build-package/*.deb)
[ ${#packages[@]} = 2 ] || { echo "expected one package from each build: ${packages[*]}"; exit 1; }
cmp "${packages[@]}" || { echo "the two packages differ"; exit 1; }
"$src/tests/package_test.sh" deb "$work/one/build-package" "$fem1d_test"
