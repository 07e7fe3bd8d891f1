#!/usr/bin/env bash
# The convergence figure shows the study. docs/plot.sh draws it afresh from this build's
# study program, and again from a file of what it prints with --data; both that figure and the committed docs/convergence.svg must be well-formed
# SVG, and the method tests' reading of the figure (ConvergenceFigure*) must find this
# build's values in the one drawn afresh. They read the committed one themselves. Needs
# gnuplot and xmllint, and installs nothing.
# Usage: convergence_plot_test.sh CONVERGENCE METHOD_TEST SOURCE_DIR
set -euo pipefail
study=$(realpath "$1")
method_test=$(realpath "$2")
src=$(realpath "$3")
"$src/tests/need.sh" gnuplot:gnuplot-nox xmllint:libxml2-utils
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$src/docs/plot.sh" --convergence "$study" "$work/drawn.svg"
"$study" --data >"$work/study.dat"
"$src/docs/plot.sh" --convergence "$work/study.dat" "$work/from data.svg"
cmp "$work/drawn.svg" "$work/from data.svg" || { echo "the figure drawn from $study --data differs"; exit 1; }
for figure in "$work/drawn.svg" "$src/docs/convergence.svg"; do
  root=$(xmllint --xpath 'local-name(/*)' "$figure") # fails unless well-formed XML
  [ "$root" = svg ] || { echo "$figure: root element is <$root>, not <svg>"; exit 1; }
done
filter='*ConvergenceFigure*'
out=$(FEM1D_CONVERGENCE_SVG=$work/drawn.svg "$method_test" --gtest_filter="$filter" 2>&1) ||
  { echo "$out"; exit 1; }
echo "$out"
# GoogleTest passes a filter that selects nothing.
! grep -q '^\[==========\] Running 0 tests' <<<"$out" ||
  { echo "FAIL: no test of $method_test is named $filter"; exit 1; }
