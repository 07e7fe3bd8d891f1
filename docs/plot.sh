#!/usr/bin/env bash
# Draws the bar and its computed solution as an SVG, from a real run of fem1d.
#
#   docs/plot.sh [FEM1D [SVG]]
#
# FEM1D is the program to run; without it, one is built in build-docs/, and what that
# build needs is installed if missing. SVG is the figure to write, docs/solution.svg by
# default. Installs gnuplot if it is missing.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

if [ $# -ge 1 ]; then
  command -v gnuplot >/dev/null || "$top/deps.sh" gnuplot-nox
  fem1d=$(realpath "$1")
else
  "$top/deps.sh" gnuplot-nox
  cmake -S "$top" -B "$top/build-docs" >/dev/null
  cmake --build "$top/build-docs" >/dev/null
  fem1d=$top/build-docs/fem1d
fi
svg=$(realpath -m "${2:-$top/docs/solution.svg}")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$fem1d" >/dev/null

# One row per node: position, computed value, and the value as fem1d printed it.
# The nodes are equally spaced over the bar's length of 100.
awk '{ value[NR] = $1 }
  END { for (i = 1; i <= NR; i++)
          printf "%.6f %s \"u%d = %s\"\n", 100 * (i - 1) / (NR - 1), value[i], i - 1, value[i] }' \
  output.txt >nodes.dat

gnuplot <<EOF
set terminal svg size 760,620 font "sans,14" background "white"
set output "$svg"
set multiplot
set lmargin at screen 0.16
set rmargin at screen 0.95
set xrange [-12:125]

# Top: the bar, its nodes and elements, the fixed end and the end load.
set tmargin at screen 0.93
set bmargin at screen 0.72
unset border; unset xtics; unset ytics; unset key
set yrange [-1:1]
set title "The bar: three linear elements, fixed at s = 0, loaded at s = 100"
set arrow from -1.5,-0.5 to -1.5,0.5 nohead lw 3
do for [i=0:4] { set arrow from -1.5,0.5-0.25*i to -5.5,0.25-0.25*i nohead lw 1 }
set label "fixed" at -3.5,0.8 center
set arrow from 124,0 to 101.5,0 lw 3 lc "red" head filled size 3,25
set label "load -500" at 112,0.4 center tc "red"
do for [e=1:3] { set label sprintf("e%d", e) at 100*(e-0.5)/3,0.4 center }
plot "nodes.dat" using 1:(0) with lines lw 6 lc "gray40", \
     "" using 1:(0) with points pt 7 ps 1.5 lc "black", \
     "" using 1:(-0.8):(sprintf("node %d", \$0)) with labels center
unset arrow
unset label

# Bottom: the computed nodal values joined by straight lines, as linear elements
# represent them, beside the exact solution u(s) = -500 s.
set tmargin at screen 0.63
set bmargin at screen 0.10
set border; set xtics; set ytics; set grid
set key bottom left box opaque
set yrange [-58000:8000]
set format y "%.0f"
set title "Displacement along the bar"
set xlabel "position s"
set ylabel "displacement u"
set samples 2
plot "nodes.dat" using 1:2 with linespoints lw 4 pt 7 ps 1.4 lc "blue" title "fem1d: nodal values", \
     [0:100] -500*x with lines lw 1.5 lc "dark-orange" title "exact: u(s) = -500 s", \
     "" using 1:2:3 with labels offset 1.2,1.1 left notitle
unset multiplot
EOF
echo "wrote $svg"
