#!/bin/sh
# Makes sure fem1d's build has what it needs: CMake 3.21 or later (for the presets),
# a build tool, a C++17 compiler and Eigen 3.3 or later, plus the Debian packages
# named as arguments; --tests stands for the packages that the tests need, which
# --list-tests prints, one a line.
#
# On Debian and Ubuntu it installs whatever is missing through apt-get: a user other
# than root does so through sudo, after it prints the command (without sudo, it names
# the missing packages and stops). It installs no package that is only recommended,
# since the build and the tests need none. It never removes a package: a tool already
# on PATH counts as present, however it was installed, and where apt-get would remove
# a package to install one, it names both and stops. With FEM1D_NO_INSTALL set, as the
# reproducibility test sets it, it never installs: it names what is missing and
# stops. Elsewhere it installs nothing: it checks for the tools that the packages
# provide and, if any is missing, says how to install it with dnf, pacman or Homebrew.
# Eigen and GoogleTest are left to CMake there, whose error names them. Last it checks
# CMake's version. When nothing is missing it prints nothing.
set -eu

# What the tests need, as Debian packages. The README's test command installs them
# with --tests; the newcomer check reads them with --list-tests. With ccache the
# README's experiments compile at once before they run one after another; elsewhere
# deps.sh does not ask for it, and without it they compile as they run.
tests='libgtest-dev gnuplot-nox libxml2-utils man-db file dpkg-dev faketime locales ccache'
if [ "${1:-}" = --list-tests ]; then
  # shellcheck disable=SC2086 # one word per package
  printf '%s\n' $tests
  exit
fi
for arg; do
  shift
  # shellcheck disable=SC2086 # one word per package
  if [ "$arg" = --tests ]; then set -- "$@" $tests; else set -- "$@" "$arg"; fi
done

# The presets' schema needs CMake 3.21; Debian 11 and Ubuntu 20.04 ship older ones.
cmake_new_enough() {
  command -v cmake >/dev/null 2>&1 || return 0 # named as missing elsewhere
  version=$(cmake --version) # "cmake version 3.25.1" and more lines
  version=${version#cmake version }
  version=${version%%[!0-9.]*}
  major=${version%%.*} rest=${version#*.}
  minor=${rest%%.*}
  [ "${major:-0}" -gt 3 ] || { [ "${major:-0}" -eq 3 ] && [ "${minor:-0}" -ge 21 ]; } && return 0
  {
    echo "deps.sh: found CMake ${version:-of unknown version}; fem1d needs CMake 3.21 or later"
    echo "deps.sh: a newer CMake comes from Debian's backports (apt-get install -t bullseye-backports cmake),"
    echo "  Kitware's APT repository for Ubuntu (https://apt.kitware.com), pip (pip install cmake)"
    echo "  or https://cmake.org/download"
  } >&2
  return 1
}

# Packages that stand for one command, which the user may have from elsewhere: a CMake
# from pip or Kitware, gnuplot from gnuplot-qt (which conflicts with gnuplot-nox).
# Where the command is there, the package counts as present.
command_of() {
  case $1 in
    cmake | make | g++ | git | file | faketime | ccache) echo "$1" ;;
    gnuplot-nox) echo gnuplot ;;
    libxml2-utils) echo xmllint ;;
    man-db) echo man ;;
  esac
}

if command -v apt-get >/dev/null 2>&1 && command -v dpkg-query >/dev/null 2>&1; then
  missing=''
  for pkg in cmake make g++ libeigen3-dev "$@"; do
    tool=$(command_of "$pkg")
    if [ -n "$tool" ] && command -v "$tool" >/dev/null 2>&1; then continue; fi
    dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null | grep '^install ok installed$' >/dev/null ||
      missing="$missing $pkg"
  done
  if [ -n "$missing" ]; then
    sudo=''
    if [ -n "${FEM1D_NO_INSTALL:-}" ] || { [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; }; then
      echo "deps.sh: missing Debian packages:$missing" >&2
      echo "deps.sh: install them as root: apt-get install$missing" >&2
      exit 1
    fi
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    echo "deps.sh: installing:${sudo:+ $sudo} apt-get install -y --no-install-recommends$missing" >&2
    $sudo apt-get update -q
    # Set-up removes nothing the user has: where apt would, stop and say so.
    # shellcheck disable=SC2086 # one word per package
    removed=$(apt-get install -s -q --no-install-recommends $missing 2>/dev/null | sed -n 's/^Remv \([^ ]*\).*/ \1/p' | tr -d '\n')
    if [ -n "$removed" ]; then
      echo "deps.sh: to install$missing, apt-get would remove$removed, which conflicts;" >&2
      echo "  deps.sh removes nothing. Keep what you have and install the rest yourself, or" >&2
      echo "  let apt-get replace it: ${sudo:+$sudo }apt-get install$missing" >&2
      exit 1
    fi
    # shellcheck disable=SC2086 # one word per package
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends --no-remove $missing
  fi
  cmake_new_enough
  exit
fi

cxx17() {
  for cxx in ${CXX:-c++ g++ clang++}; do
    command -v "$cxx" >/dev/null 2>&1 || continue
    printf '#include <optional>\nint main() { return std::optional<int>(0).value(); }\n' |
      "$cxx" -std=c++17 -x c++ -fsyntax-only - >/dev/null 2>&1 && return 0
  done
  return 1
}

# What is missing, and its package for dnf, pacman and Homebrew; on macOS, "-" stands
# for Apple's command line tools, which bring make and a C++ compiler.
missing='' dnf='' pacman='' brew='' xcode=''
need() {
  missing="$missing, $1" dnf="$dnf $2" pacman="$pacman $3"
  if [ "$4" = - ]; then xcode="xcode-select --install"; else brew="$brew $4"; fi
}

command -v cmake >/dev/null 2>&1 || need cmake cmake cmake cmake
case "${CMAKE_GENERATOR:-}" in
  Ninja*) command -v ninja >/dev/null 2>&1 || need ninja ninja-build ninja ninja ;;
  *) command -v make >/dev/null 2>&1 || need make make make - ;;
esac
cxx17 || need "a C++17 compiler" gcc-c++ gcc -
for pkg in "$@"; do
  case $pkg in
    libgtest-dev) ;;
    dpkg-dev | locales) ;; # only Debian's package tests need them, which skip themselves without dpkg
    ccache) ;;             # the tests only run faster with it
    man-db) command -v man >/dev/null 2>&1 || need man man-db man-db man-db ;;
    faketime) command -v faketime >/dev/null 2>&1 || need faketime libfaketime libfaketime libfaketime ;;
    gnuplot-nox) command -v gnuplot >/dev/null 2>&1 || need gnuplot gnuplot gnuplot gnuplot ;;
    libxml2-utils) command -v xmllint >/dev/null 2>&1 || need xmllint libxml2 libxml2 libxml2 ;;
    *) command -v "$pkg" >/dev/null 2>&1 || need "$pkg" "$pkg" "$pkg" "$pkg" ;;
  esac
done
if [ -n "$missing" ]; then
  {
    echo "deps.sh: missing: ${missing#, }"
    echo "deps.sh: install with one of:"
    echo "  Fedora:  sudo dnf install$dnf"
    echo "  Arch:    sudo pacman -S$pacman"
    echo "  macOS:   $xcode${xcode:+${brew:+ && }}${brew:+brew install$brew}"
  } >&2
  exit 1
fi
cmake_new_enough
