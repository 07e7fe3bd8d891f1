#!/usr/bin/env bash
# The Debian package is reproducible: the README's package command, run in two copies
# of the source tree in different folders with SOURCE_DATE_EPOCH set to the last
# commit's time, gives the same bytes. The copies hold what is checked out, uncommitted
# changes included: git's tracked files and the new files it does not ignore. That
# package then goes through the package test (its files, control fields and the output
# contract). The command's own set-up only checks, and installs nothing.
# Usage: reproducible_test.sh SOURCE_DIR FEM1D_TEST
set -euo pipefail
src=$(realpath "$1")
fem1d_test=$(realpath "$2")
command -v dpkg >/dev/null || { echo "dpkg is not here, so no .deb: skipped"; exit 77; }
command -v git >/dev/null || { echo "needs git (Debian: apt-get install git)"; exit 1; }
git -C "$src" rev-parse -q --verify HEAD >/dev/null ||
  { echo "$src is not a git checkout with a commit, so which files are its own is unknown"; exit 1; }
command=$(grep -m1 '^\./deps\.sh .*&& cmake --preset package ' "$src/README.md")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "checks the tree checked out in $src: commit $(git -C "$src" rev-parse --short HEAD)" \
  "$([ -z "$(git -C "$src" status --porcelain)" ] && echo "with no changes" || echo "with its uncommitted changes")"
SOURCE_DATE_EPOCH=$(git -C "$src" log -1 --format=%ct)
export SOURCE_DATE_EPOCH FEM1D_NO_INSTALL=1
mapfile -d '' listed < <(git -C "$src" ls-files -z --cached --others --exclude-standard)
files=()
for file in "${listed[@]}"; do [ ! -e "$src/$file" ] || files+=("$file"); done # not deleted
copies=(one another/copy)
builds=()
for copy in "${copies[@]}"; do # the two builds run side by side
  mkdir -p "$work/$copy"
  tar -C "$src" -cf - -- "${files[@]}" | tar -C "$work/$copy" -xf -
  (cd "$work/$copy" && bash -c "$command" >build.log 2>&1) &
  builds+=($!)
done
for i in "${!copies[@]}"; do
  wait "${builds[$i]}" ||
    { echo "in ${copies[$i]}: $command"; cat "$work/${copies[$i]}/build.log"; exit 1; }
done
packages=("$work"/one/build-package/*.deb "$work"/another/copy/build-package/*.deb)
[ ${#packages[@]} = 2 ] || { echo "expected one package from each build: ${packages[*]}"; exit 1; }
cmp "${packages[@]}" || { echo "the two packages differ"; exit 1; }
"$src/tests/package_test.sh" deb "$work/one/build-package" "$fem1d_test"
