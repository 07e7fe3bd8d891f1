#!/usr/bin/env bash
# The figure script runs against a build and draws the values that build computes,
# so the committed figure cannot drift from the program unnoticed.
# Usage: plot_test.sh FEM1D PLOT_SCRIPT
set -euo pipefail
fem1d=$1
plot=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$plot" "$fem1d" "$work/solution.svg"
cd "$work"
root=$(xmllint --xpath 'local-name(/*)' solution.svg) # fails unless well-formed XML
[ "$root" = svg ] || { echo "root element is <$root>, not <svg>"; exit 1; }

"$fem1d" >/dev/null
status=0
for value in $(cat output.txt); do
  grep -qF -- "= $value<" solution.svg || { echo "the figure lacks the value $value"; status=1; }
done
exit $status
