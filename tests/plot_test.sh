#!/usr/bin/env bash
# The figure shows what the program computes. Both the committed docs/solution.svg and
# one drawn afresh by docs/plot.sh from this build must label the nodes with the values
# that this build prints. The exception is u0 in the committed figure: x(0) is a
# rounding residue whose digits differ by platform, so there it must be one of the
# x(0) values that docs/numerics.md's table of platforms lists (CI checks each row against
# a real build). Needs gnuplot and xmllint, and installs nothing.
# Usage: plot_test.sh FEM1D SOURCE_DIR
set -euo pipefail
fem1d=$(realpath "$1")
src=$(realpath "$2")
"$src/tests/need.sh" gnuplot:gnuplot-nox xmllint:libxml2-utils
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$src/docs/plot.sh" "$fem1d" "$work/drawn.svg"
cp "$src/docs/solution.svg" "$work/committed.svg"
cd "$work"
"$fem1d" >/dev/null
mapfile -t printed <output.txt
residues=$("$src/tests/readme.sh" x0-values)

status=0
for figure in drawn committed; do
  root=$(xmllint --xpath 'local-name(/*)' $figure.svg) # fails unless well-formed XML
  [ "$root" = svg ] || { echo "$figure: root element is <$root>, not <svg>"; status=1; }
  # The node labels, "u0 = VALUE" to "u3 = VALUE", in node order.
  mapfile -t labels < <(sed -n 's/.*>u\([0-9]\) = \([^<]*\)<.*/\1 \2/p' $figure.svg | sort -n | cut -d' ' -f2)
  [ ${#labels[@]} = ${#printed[@]} ] ||
    { echo "$figure: ${#labels[@]} node labels for ${#printed[@]} values"; status=1; continue; }
  for i in "${!printed[@]}"; do
    value=${printed[$i]// /}
    if [ "$figure:$i" = committed:0 ]; then
      grep -qxF -- "${labels[0]}" <<<"$residues" ||
        { echo "$figure: u0 = ${labels[0]}, not an x(0) of the README's table: ${residues//$'\n'/ }." \
            "That table's x(0) come from CONTRIBUTING.md's table of builds, which only CI's builds" \
            "measure: where main.cpp's data has changed, run them and write each build's x(0) there"; status=1; }
    elif [ "${labels[$i]}" != "$value" ]; then
      echo "$figure: u$i = ${labels[$i]}, but fem1d prints $value"
      status=1
    fi
  done
done
[ $status = 0 ] && echo "both figures show the values that fem1d prints"
exit $status
