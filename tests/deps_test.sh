#!/usr/bin/env bash
# deps.sh with a PATH that holds only the tools a case names.
# - With apt-get (stand-ins for apt-get, dpkg-query, id and sudo that log their calls):
#   root installs what is missing; another user does so through sudo, after deps.sh
#   prints the command, or without sudo is told what to install; nothing missing,
#   nothing runs. A tool already on PATH counts as present however it was installed
#   (a CMake without Debian's package, gnuplot from gnuplot-qt), and where apt-get
#   would remove a package, nothing is installed and deps.sh names it.
#   With FEM1D_NO_INSTALL set, even root only names what is missing. --tests installs
#   the packages that --list-tests prints, without what they only recommend.
# - Without apt-get: it must pass quietly when all tools are there, and otherwise stop
#   with one message that names what is missing and the dnf, pacman and Homebrew
#   packages for it; --tests checks the tools of the packages that the tests need.
# - Either way, a CMake too old for the presets stops it with both versions named.
# Usage: deps_test.sh DEPS_SH
set -uo pipefail
deps=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

stub() { printf '#!/bin/sh\n%s\n' "$2" >"$work/$1" && chmod +x "$work/$1"; }
# The stand-ins log their calls to the file that CALLS names.
export CALLS=$work/calls
# A compiler that is there but predates C++17.
stub old-c++ "case \" \$* \" in *\" -std=c++17 \"*) echo 'unrecognized option -std=c++17' >&2; exit 1 ;; esac
exec $(command -v c++) \"\$@\""
# Debian with only the build's own packages installed.
# shellcheck disable=SC2016 # expanded by the stand-in, not here
stub dpkg-query 'case $3 in cmake | make | g++ | libeigen3-dev) echo "install ok installed" ;; *) exit 1 ;; esac'
# The same without Debian's cmake package.
# shellcheck disable=SC2016
stub no-cmake-dpkg-query 'case $3 in make | g++ | libeigen3-dev) echo "install ok installed" ;; *) exit 1 ;; esac'
# shellcheck disable=SC2016 # expanded by the stand-ins, not here
stub apt-get 'echo "apt-get $*" >>"$CALLS"'
# An apt-get that would remove gnuplot-qt, which conflicts with gnuplot-nox.
# shellcheck disable=SC2016
stub conflicting-apt-get 'echo "apt-get $*" >>"$CALLS"
case " $* " in *" -s "*) echo "Remv gnuplot-qt [5.4.4+dfsg1-2]" ;; esac'
stub gnuplot-qt 'exit 0'
# shellcheck disable=SC2016
stub sudo 'echo "sudo $*" >>"$CALLS"'
stub refusing-sudo 'echo "sudo: a password is required" >&2; exit 1'
stub root-id 'echo 0'
stub user-id 'echo 1000'
stub new-cmake 'printf "cmake version 3.25.1\n"'
stub old-cmake 'printf "cmake version 3.18.4\n\nCMake suite maintained and supported by Kitware (kitware.com/cmake).\n"'

test_args="libgtest-dev gnuplot-nox libxml2-utils"
tests_set=$("$deps" --list-tests | paste -sd' ')
[ -n "$tests_set" ] || { echo "FAIL: deps.sh --list-tests prints no package"; exit 1; }
# The same without gnuplot-nox, which a desktop's gnuplot stands for.
# shellcheck disable=SC2086 # one word per package
but_gnuplot=$(printf '%s\n' $tests_set | grep -vx gnuplot-nox | paste -sd' ')
all="cmake make c++ gnuplot xmllint"
debian="grep sed tr env dpkg-query: apt-get:"
simulate="apt-get install -s -q --no-install-recommends"
install="apt-get install -y -q --no-install-recommends --no-remove"
too_old="found CMake 3.18.4; fem1d needs CMake 3.21 or later;bullseye-backports;https://cmake.org/download"
# name | tools on PATH | environment | arguments | status | what standard error must
# hold, ;-separated | the stand-ins' calls, ;-separated
cases=(
  "root installs what is missing|$debian root-id:id||gnuplot-nox libxml2-utils g++|0|installing: apt-get install -y --no-install-recommends gnuplot-nox libxml2-utils|apt-get update -q;$simulate gnuplot-nox libxml2-utils;$install gnuplot-nox libxml2-utils"
  "a user installs it through sudo|$debian user-id:id sudo:||gnuplot-nox libxml2-utils|0|installing: sudo apt-get install -y --no-install-recommends gnuplot-nox libxml2-utils|sudo apt-get update -q;$simulate gnuplot-nox libxml2-utils;sudo env DEBIAN_FRONTEND=noninteractive $install gnuplot-nox libxml2-utils"
  "--tests installs what the tests need|$debian root-id:id||--tests|0|installing: apt-get install -y --no-install-recommends $tests_set|apt-get update -q;$simulate $tests_set;$install $tests_set"
  "--tests keeps a desktop's gnuplot|$debian root-id:id gnuplot-qt:gnuplot||--tests|0|installing: apt-get install -y --no-install-recommends $but_gnuplot|apt-get update -q;$simulate $but_gnuplot;$install $but_gnuplot"
  "--tests with more packages|$debian root-id:id||g++ --tests git|0|installing: apt-get install -y --no-install-recommends $tests_set git|apt-get update -q;$simulate $tests_set git;$install $tests_set git"
  "a CMake from elsewhere counts|${debian/dpkg-query:/no-cmake-dpkg-query:dpkg-query} root-id:id new-cmake:cmake||g++|0||"
  "gnuplot from another package counts|$debian root-id:id gnuplot-qt:gnuplot||gnuplot-nox|0||"
  "what apt would remove stops it|${debian/apt-get:/conflicting-apt-get:apt-get} root-id:id||gnuplot-nox|1|to install gnuplot-nox, apt-get would remove gnuplot-qt, which conflicts;removes nothing;apt-get install gnuplot-nox|apt-get update -q;$simulate gnuplot-nox"
  "a user without sudo is told what to install|$debian user-id:id||gnuplot-nox|1|missing Debian packages: gnuplot-nox;install them as root: apt-get install gnuplot-nox|"
  "a user whom sudo refuses|$debian user-id:id refusing-sudo:sudo||gnuplot-nox|1|sudo apt-get install -y --no-install-recommends gnuplot-nox;sudo: a password is required|"
  "nothing missing runs nothing|$debian user-id:id sudo:||g++|0||"
  "everything there|$all||$test_args|0||"
  "everything that the tests need there|$all man file faketime||--tests|0||"
  "GoogleTest is left to CMake|cmake make c++||libgtest-dev|0||"
  "no CMake|make c++ gnuplot xmllint||$test_args|1|missing: cmake;dnf install cmake;pacman -S cmake;brew install cmake|"
  "no make|cmake c++||$test_args|1|missing: make, gnuplot, xmllint;dnf install make gnuplot libxml2;pacman -S make gnuplot libxml2;xcode-select --install && brew install gnuplot libxml2|"
  "no compiler|cmake make gnuplot xmllint||$test_args|1|missing: a C++17 compiler;dnf install gcc-c++;pacman -S gcc;xcode-select --install|"
  "a compiler without C++17|cmake make old-c++:c++ gnuplot xmllint||$test_args|1|missing: a C++17 compiler|"
  "no gnuplot for the figure|cmake make c++ xmllint||$test_args|1|missing: gnuplot;dnf install gnuplot;brew install gnuplot|"
  "no man for the manual page test|cmake make c++ gnuplot xmllint||man-db dpkg-dev|1|missing: man;dnf install man-db;brew install man-db|"
  "FEM1D_NO_INSTALL makes root only name it|$debian root-id:id|FEM1D_NO_INSTALL=1|gnuplot-nox|1|missing Debian packages: gnuplot-nox;install them as root: apt-get install gnuplot-nox|"
  "an old CMake on Debian|$debian root-id:id old-cmake:cmake||g++|1|$too_old|"
  "an old CMake elsewhere|old-cmake:cmake make c++||libgtest-dev|1|$too_old|"
)

failed=0
for case in "${cases[@]}"; do
  IFS='|' read -r name tools setting args status expected calls <<<"$case"
  bin=$work/bin
  rm -rf "$bin" "$work/calls" && mkdir "$bin" && touch "$work/calls"
  for tool in $tools; do
    # "stand-in:name" puts a stand-in under a tool's name; "stand-in:" under its own.
    if [[ $tool == *:* ]]; then
      target=${tool#*:}
      ln -s "$work/${tool%%:*}" "$bin/${target:-${tool%%:*}}"
    else
      ln -s "$(command -v "$tool")" "$bin/$tool"
    fi
  done
  # shellcheck disable=SC2086 # the setting and the arguments are lists of words
  err=$(env -u CXX -u CMAKE_GENERATOR -u FEM1D_NO_INSTALL PATH="$bin" $setting "$deps" $args 2>&1 >/dev/null)
  got=$?
  problems=()
  [ "$got" = "$status" ] || problems+=("exit status $got, not $status")
  if [ -z "$expected" ]; then
    [ -z "$err" ] || problems+=("printed something")
  else
    IFS=';' read -ra parts <<<"$expected"
    for part in "${parts[@]}"; do
      [[ $err == *"$part"* ]] || problems+=("message lacks \"$part\"")
    done
  fi
  [ "$(paste -sd';' "$work/calls")" = "$calls" ] ||
    problems+=("ran \"$(paste -sd';' "$work/calls")\", not \"$calls\"")
  if [ ${#problems[@]} -gt 0 ]; then
    failed=1
    printf 'FAIL: %s: %s\n' "$name" "$(IFS=';'; echo "${problems[*]}")"
    printf '%s\n' "$err" | sed 's/^/    /'
  else
    echo "ok: $name"
  fi
done
exit $failed
