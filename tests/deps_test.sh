#!/usr/bin/env bash
# deps.sh on a system without apt-get: with a PATH that holds only the tools a case
# names, it must pass quietly when all are there, and otherwise stop with one message
# that names what is missing and the dnf, pacman and Homebrew packages for it.
# Usage: deps_test.sh DEPS_SH
set -uo pipefail
deps=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A compiler that is there but predates C++17.
cat >"$work/old-c++" <<STUB
#!/bin/sh
case " \$* " in *" -std=c++17 "*) echo "unrecognized option -std=c++17" >&2; exit 1 ;; esac
exec $(command -v c++) "\$@"
STUB
chmod +x "$work/old-c++"

test_args="libgtest-dev gnuplot-nox libxml2-utils"
all="cmake make c++ gnuplot xmllint"
# name | tools on PATH | arguments | status | what standard error must hold, ;-separated
cases=(
  "everything there|$all|$test_args|0|"
  "GoogleTest is left to CMake|cmake make c++|libgtest-dev|0|"
  "no CMake|make c++ gnuplot xmllint|$test_args|1|missing: cmake;dnf install cmake;pacman -S cmake;brew install cmake"
  "no make|cmake c++|$test_args|1|missing: make, gnuplot, xmllint;dnf install make gnuplot libxml2;pacman -S make gnuplot libxml2;xcode-select --install && brew install gnuplot libxml2"
  "no compiler|cmake make gnuplot xmllint|$test_args|1|missing: a C++17 compiler;dnf install gcc-c++;pacman -S gcc;xcode-select --install"
  "a compiler without C++17|cmake make old-c++:c++ gnuplot xmllint|$test_args|1|missing: a C++17 compiler"
  "no gnuplot for the figure|cmake make c++ xmllint|$test_args|1|missing: gnuplot;dnf install gnuplot;brew install gnuplot"
)

failed=0
for case in "${cases[@]}"; do
  IFS='|' read -r name tools args status expected <<<"$case"
  bin=$work/bin
  rm -rf "$bin" && mkdir "$bin"
  for tool in $tools; do
    # "from:to" puts a stand-in under a tool's name.
    if [[ $tool == *:* ]]; then
      ln -s "$work/${tool%%:*}" "$bin/${tool#*:}"
    else
      ln -s "$(command -v "$tool")" "$bin/$tool"
    fi
  done
  # shellcheck disable=SC2086
  err=$(env -u CXX -u CMAKE_GENERATOR PATH="$bin" "$deps" $args 2>&1 >/dev/null)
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
  if [ ${#problems[@]} -gt 0 ]; then
    failed=1
    printf 'FAIL: %s: %s\n' "$name" "$(IFS=';'; echo "${problems[*]}")"
    printf '%s\n' "$err" | sed 's/^/    /'
  else
    echo "ok: $name"
  fi
done
exit $failed
