#!/usr/bin/env bash
# The Debian package is reproducible: the README's package command, run in two copies
# of the source tree, gives the same bytes. The two builds differ in what Debian's
# reprotest varies that could leak into this package: the build path, the time (one
# after the other, the second with its clock a year and more ahead), the time zone,
# the locale and the umask. Both set SOURCE_DATE_EPOCH to the last commit's time.
# The copies hold what is checked out, uncommitted changes included: git's tracked
# files and the new files it does not ignore. The package then goes through the
# package test (its files, control fields and the output contract) and is left in
# OUT_DIR, for lintian and hardening-check. The command's own set-up only checks, and
# installs nothing.
# Usage: reproducible_test.sh SOURCE_DIR FEM1D_TEST OUT_DIR
set -euo pipefail
src=$(realpath "$1")
fem1d_test=$(realpath "$2")
out=$3
command -v dpkg >/dev/null || { echo "dpkg is not here, so no .deb: skipped"; exit 77; }
"$src/tests/need.sh" git:git faketime:faketime
git -C "$src" rev-parse -q --verify HEAD >/dev/null ||
  { echo "$src is not a git checkout with a commit, so which files are its own is unknown"; exit 1; }
command=$("$src/tests/readme.sh" package-command)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "checks the tree checked out in $src: commit $(git -C "$src" rev-parse --short HEAD)" \
  "$([ -z "$(git -C "$src" status --porcelain)" ] && echo "with no changes" || echo "with its uncommitted changes")"
SOURCE_DATE_EPOCH=$(git -C "$src" log -1 --format=%ct)
export SOURCE_DATE_EPOCH FEM1D_NO_INSTALL=1
mapfile -d '' listed < <(git -C "$src" ls-files -z --cached --others --exclude-standard)
files=()
for file in "${listed[@]}"; do [ ! -e "$src/$file" ] || files+=("$file"); done # not deleted

# copy | umask | the rest of the build's environment, before the command
builds=(
  "one|022|env TZ=UTC LC_ALL=C"
  "another/copy|002|env TZ=UTC-14 LC_ALL=C.UTF-8 faketime -f +400d"
)
packages=()
for build in "${builds[@]}"; do
  IFS='|' read -r copy mask how <<<"$build"
  mkdir -p "$work/$copy"
  tar -C "$src" -cf - -- "${files[@]}" | tar -C "$work/$copy" -xf -
  # shellcheck disable=SC2086 # the environment is a list of words
  (cd "$work/$copy" && umask "$mask" && $how bash -c "$command") >"$work/build.log" 2>&1 ||
    { echo "in $copy, with umask $mask and $how: $command"; cat "$work/build.log"; exit 1; }
  packages+=("$work/$copy"/build-package/*.deb)
done
[ ${#packages[@]} = 2 ] || { echo "expected one package from each build: ${packages[*]}"; exit 1; }
cmp "${packages[@]}" || { echo "the two packages differ"; exit 1; }
"$src/tests/package_test.sh" deb "$work/one/build-package" "$fem1d_test" "${packages[0]}"
rm -rf "$out" && mkdir -p "$out" && cp "${packages[0]}" "$out"
