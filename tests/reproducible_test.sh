#!/usr/bin/env bash
# The Debian package is reproducible: the README's package command, run in two copies
# of the source tree, gives the same bytes. The two builds differ in what Debian's
# reprotest varies that could leak into this package: the build path, the time (one
# after the other, the second with its clock a year and more ahead), the time zone,
# the locale (the second's sorts text in another order than C) and the umask. Both set
# SOURCE_DATE_EPOCH to the time of the changelog's newest entry, as Debian's tools do.
# The copies hold the tree as it is on disk, without what .gitignore names, so a clone
# with uncommitted changes and an unpacked release tarball are checked alike. The
# package then goes through the package test (its files, control fields and the output
# contract) and is left in OUT_DIR. The command's own set-up only checks, and installs
# nothing. The two builds are steps of their own, which can run side by side, each in a
# copy of its own in OUT_DIR; the last step compares them. Both builds compile for real,
# without ccache even where CMake is told to launch it: a cache hit would hand the
# second build the first one's objects, and so hide what the second build would have
# written differently.
# Usage: reproducible_test.sh one|another|compare SOURCE_DIR FEM1D_TEST OUT_DIR
set -euo pipefail
step=$1
src=$(realpath "$2")
fem1d_test=$(realpath "$3")
out=$4
export CCACHE_DISABLE=1
command -v dpkg >/dev/null || { echo "dpkg is not here, so no .deb: skipped"; exit 77; }
"$src/tests/need.sh" faketime:faketime
command=$("$src/tests/readme.sh" package-command)
mkdir -p "$out"
work=$(realpath "$out")

# A locale whose collation differs from C's: B sorts after a. Where the system has
# none, one is made from glibc's locale sources into a folder of the test's own. Only
# the second build needs it.
sorts_apart() { [ "$(printf 'B\na\n' | env "$@" sort | sed -n 1p)" = a ]; }
collating=()
while [ "$step" = another ] && read -r name; do
  if sorts_apart LC_ALL="$name"; then collating=(LC_ALL="$name") && break; fi
done < <(locale -a)
if [ "$step" = another ] && [ ${#collating[@]} = 0 ]; then
  [ -f /usr/share/i18n/locales/en_US ] ||
    { echo "needs a locale such as en_US.UTF-8, or glibc's locale sources to make one (Debian: apt-get install locales)"; exit 1; }
  rm -rf "$work/locales" && mkdir "$work/locales"
  localedef -i en_US -f UTF-8 "$work/locales/en_US.UTF-8" >/dev/null 2>&1 || true
  collating=(LOCPATH="$work/locales" LC_ALL=en_US.UTF-8)
  sorts_apart "${collating[@]}" || { echo "localedef made no en_US.UTF-8 that sorts otherwise than C"; exit 1; }
fi

# The tree on disk, less what .gitignore names (a pattern ending in / names folders
# only; one starting with / is matched at the top only) and git's own folder.
prune=(-name .git)
while read -r pattern; do
  [[ -n $pattern && $pattern != \#* ]] || continue
  dirs=()
  [[ $pattern != */ ]] || { pattern=${pattern%/} && dirs=(-type d); }
  if [[ $pattern == /* ]]; then prune+=(-o -path ".$pattern" "${dirs[@]}"); else prune+=(-o -name "$pattern" "${dirs[@]}"); fi
done <"$src/.gitignore"
mapfile -d '' files < <(cd "$src" && find . \( "${prune[@]}" \) -prune -o ! -type d -print0)

echo "copies the tree in $src (${#files[@]} files); the second build's locale: ${collating[*]}"
read -r _ _ SOURCE_DATE_EPOCH < <(cmake -P "$src/cmake/changelog.cmake")
export SOURCE_DATE_EPOCH FEM1D_NO_INSTALL=1

# Builds the package in a copy of the tree in COPY, with the umask MASK, through the
# command that follows them, such as env with settings.
build() {
  local copy=$1 mask=$2
  shift 2
  rm -rf "${work:?}/$copy" && mkdir -p "$work/$copy"
  tar -C "$src" -cf - -- "${files[@]}" | tar -C "$work/$copy" -xf -
  (cd "$work/$copy" && umask "$mask" && "$@" bash -c "$command") >"$work/$copy.log" 2>&1 ||
    { echo "in $copy, with umask $mask and $*: $command"; cat "$work/$copy.log"; exit 1; }
  echo "built $(ls "$work/$copy"/build-package/*.deb)"
}
case $step in
  one) build one 022 env TZ=UTC LC_ALL=C && exit ;;
  another) build another/copy 002 env TZ=UTC-14 "${collating[@]}" faketime -f +400d && exit ;;
  compare) ;;
  *) echo "reproducible_test.sh: no step $step" >&2 && exit 2 ;;
esac
packages=("$work"/one/build-package/*.deb "$work"/another/copy/build-package/*.deb)
if [ ${#packages[@]} != 2 ] || [ ! -f "${packages[0]}" ] || [ ! -f "${packages[1]}" ]; then
  echo "expected one package from each build: ${packages[*]}"
  exit 1
fi
# Where the two differ, say where: with diffoscope where it is installed; otherwise in
# the control fields, the members' names, modes, owners and times, and their contents.
differences() {
  local dir
  if command -v diffoscope >/dev/null; then
    diffoscope --text - "$@"
    return
  fi
  diff <(dpkg-deb -I "$1") <(dpkg-deb -I "$2")
  diff <(dpkg-deb -c "$1") <(dpkg-deb -c "$2")
  for dir in 1 2; do rm -rf "$work/unpacked-$dir" && mkdir "$work/unpacked-$dir" && dpkg-deb -x "${!dir}" "$work/unpacked-$dir"; done
  diff -r "$work/unpacked-1" "$work/unpacked-2"
}
if ! cmp "${packages[@]}"; then
  echo "the two packages differ:"
  differences "${packages[@]}" || true
  exit 1
fi
"$src/tests/package_test.sh" deb "$work/one/build-package" "$fem1d_test" "${packages[0]}"
cp "${packages[0]}" "$out"
