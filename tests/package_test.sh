#!/usr/bin/env bash
# What a user gets from an install or a package: exactly fem1d, its manual page, and
# its README with the figure, copyright file and changelog, and nothing anywhere else
# in the tree; a stripped fem1d that keeps the whole output contract (the contract
# tests run against it); and a manual page that `man fem1d` finds and renders without
# a warning, dated as the changelog's newest entry. Nothing is installed into the
# system, and a missing tool fails the test with the package to install. The work
# folder, from which the unpacked fem1d runs, is made in BUILD_DIR.
# Usage: package_test.sh install|deb|zip BUILD_DIR FEM1D_TEST [PACKAGE]
#   install  cmake --install --strip into a temporary prefix
#   deb      cpack -G DEB, or the PACKAGE that BUILD_DIR's cpack made, unpacked with
#            dpkg-deb; also checks the control fields
#   zip      cpack -G ZIP of a Windows build, unpacked; fem1d.exe runs under Wine, and
#            Windows gets neither the manual page nor a compressed changelog
set -euo pipefail
kind=$1
build=$(realpath "$2")
fem1d_test=$(realpath "$3")
src=$(dirname "$(realpath "$0")")/..
work=$(mktemp -d "$build/package-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
read -r version date _ < <(cmake -P "$src/cmake/changelog.cmake")
[ -n "${date:-}" ] || { echo "cmake/changelog.cmake gives no version and date"; exit 1; }
doc=share/doc/fem1d
emulator=()

cpack_into() { cpack -G "$1" --config "$build/CPackConfig.cmake" -B "$work" >/dev/null; }

case $kind in
  install)
    cmake --install "$build" --prefix "$work/root" --strip >/dev/null
    root=$work/root prefix=
    ;;
  deb)
    command -v dpkg-deb >/dev/null || { echo "dpkg-deb is not here, so no .deb: skipped"; exit 77; }
    if [ $# -ge 4 ]; then
      package=$4
    else
      cpack_into DEB
      package=$work/fem1d_${version}_$(dpkg --print-architecture).deb
    fi
    dpkg-deb -x "$package" "$work/root"
    root=$work/root prefix=usr/
    for field in Package:fem1d Version:$version Section:science; do
      [ "$(dpkg-deb -f "$package" "${field%%:*}")" = "${field#*:}" ] ||
        { echo "the package's ${field%%:*} is not ${field#*:}"; exit 1; }
    done
    [[ $(dpkg-deb -f "$package" Maintainer) == *'<'*@*'>' ]] || { echo "no maintainer"; exit 1; }
    [ "$(dpkg-deb -f "$package" Description | wc -l)" -gt 1 ] ||
      { echo "no long description"; exit 1; }
    # Dependencies are computed from the binary: none for a static fem1d.
    depends=$(dpkg-deb -f "$package" Depends)
    if [[ $(ldd "$root/${prefix}bin/fem1d" 2>&1) == *'not a dynamic executable'* ]]; then
      [ -z "$depends" ] || { echo "a static fem1d depends on: $depends"; exit 1; }
    else
      [[ $depends == *libc6* ]] || { echo "a dynamic fem1d depends on: '$depends'"; exit 1; }
    fi
    ;;
  zip)
    cpack_into ZIP
    (cd "$work" && cmake -E tar xf "fem1d-$version-win64.zip")
    root=$work/fem1d-$version-win64 prefix=
    emulator=(wine)
    export FEM1D_TARGET=windows
    ;;
  *)
    echo "unknown kind: $kind" >&2
    exit 2
    ;;
esac

# Windows gets the changelog as it is, and no manual page.
if [ "$kind" = zip ]; then
  program=bin/fem1d.exe platform_files=("$doc/changelog")
else
  program=bin/fem1d platform_files=("$doc/changelog.gz" share/man/man1/fem1d.1.gz)
fi
# The figures are those that docs/figures.txt lists, beside the page on numerics.
mapfile -t figures < <(sed -n 's|^\(docs/[^ #]*\) .*|'"$doc"'/\1|p' "$src/docs/figures.txt")
[ ${#figures[@]} -gt 0 ] || { echo "docs/figures.txt lists no figure"; exit 1; }
wanted=("$program" "${platform_files[@]}" "$doc/README.md" "$doc/copyright" "$doc/docs/numerics.md" "${figures[@]}")
expected=$(printf './%s\n' "${wanted[@]/#/$prefix}" | sort)
files=$(cd "$root" && find . ! -type d | sort)
if [ "$files" != "$expected" ]; then
  echo "the $kind holds:"; echo "$files"; echo "instead of:"; echo "$expected"
  exit 1
fi
root=$root/$prefix

if [ "$kind" != zip ]; then
  "$src/tests/need.sh" readelf:binutils man:man-db
  sections=$(readelf -SW "$root/$program")
  [[ $sections == *'Section Headers'* && $sections != *.symtab* ]] || { echo "the $kind's fem1d is not stripped"; exit 1; }
  # man-db's man checks the page with groff's warnings on; other man commands only find it.
  warnings=--warnings
  [[ $(man --version 2>/dev/null) == man\ * ]] || warnings=
  page=$(MANPATH=$root/share/man MANWIDTH=80 man $warnings fem1d 2>"$work/man.err") ||
    { cat "$work/man.err"; echo "man fem1d fails on the $kind's manual page, above"; exit 1; }
  [ ! -s "$work/man.err" ] ||
    { cat "$work/man.err"; echo "man fem1d warns, above: mend docs/fem1d.1.in"; exit 1; }
  [[ $page == *'solve a one-dimensional linear finite-element example'* ]] ||
    { sed -n 1,10p <<<"$page"; echo "man fem1d shows another page, above, than docs/fem1d.1.in"; exit 1; }
  [[ $(tail -n1 <<<"$page") == *" $date "* ]] || {
    tail -n1 <<<"$page"
    echo "the manual page is not dated $date, as the changelog is: its date comes from docs/changelog"
    exit 1
  }
fi

"$fem1d_test" --gtest_brief=1 -- "${emulator[@]}" "$root/$program"
