#!/usr/bin/env bash
# Draws the README's figures as SVGs, each from a real run or, for the hat functions,
# from the mesh:
#
#   docs/plot.sh                            every figure, from programs built here
#   docs/plot.sh --all FEM1D STUDY FOLDER   every figure of docs/figures.txt, into
#                                           FOLDER under its own name (FOLDER/docs/...)
#   docs/plot.sh FEM1D [SVG]                the bar and its computed solution, from a
#                                           run of FEM1D, to SVG (docs/solution.svg)
#   docs/plot.sh --hats [SVG]               the hat functions of three elements, drawn
#                                           by docs/hats.gp (docs/hats.svg)
#   docs/plot.sh --convergence STUDY [SVG]  the errors of the convergence study, from
#                                           the study's program STUDY, run with --data,
#                                           or a file that holds what it prints so, to
#                                           SVG (docs/convergence.svg)
#
# Without arguments, fem1d and the study's program, convergence, are built in
# build-docs/; what that build needs is installed if missing. Installs gnuplot if it is
# missing.
set -euo pipefail
# gnuplot reads file names as strings of its own, which a double quote in a path would
# end: it is given only names in its work folder, and each figure is moved into place.
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# fem1d's data as main.cpp states it, as shell assignments: length=... nodes=... end_load=...
# Each value is written as %g writes it: 100, not 100.0.
fem1d_data() {
  cmake -D MAIN="$top/main.cpp" -D FORMAT=shell -P "$top/cmake/fem1d_data.cmake" |
    awk '{ for (i = 1; i <= NF; i++) { split($i, pair, "="); printf "%s=%g ", pair[1], pair[2] } print "" }'
}
# A count as the figures' titles write it: in words up to twelve.
in_words() {
  local words=(zero one two three four five six seven eight nine ten eleven twelve)
  if [ "$1" -le 12 ]; then echo "${words[$1]}"; else echo "$1"; fi
}

# The bar, its nodes and elements above, and the computed nodal values below.
# Usage: draw_solution FEM1D SVG
draw_solution() {
  local fem1d svg
  fem1d=$(realpath "$1")
  svg=$(realpath -m "$2")
  mkdir "$work/solution"
  cd "$work/solution"
  "$fem1d" >/dev/null

  # One row per node: position, computed value, and the value as fem1d printed it.
  # The nodes are equally spaced over the bar's length L, which main.cpp states with
  # the end load P; the elements are one fewer than the nodes.
  local length end_load nodes
  eval "$(fem1d_data)"
  awk -v L="$length" '{ value[NR] = $1 }
    END { for (i = 1; i <= NR; i++)
            printf "%.6f %s \"u%d = %s\"\n", L * (i - 1) / (NR - 1), value[i], i - 1, value[i] }' \
    output.txt >nodes.dat
  local elements=$(($(wc -l <nodes.dat) - 1))

  gnuplot <<EOF
set terminal svg size 760,620 font "sans,14" background "white"
set output "figure.svg"
set multiplot
set lmargin at screen 0.16
set rmargin at screen 0.95
L = 1.0 * $length
P = 1.0 * $end_load
set xrange [-0.12 * L:1.25 * L]

# Top: the bar, its nodes and elements, the fixed end and the end load.
set tmargin at screen 0.93
set bmargin at screen 0.72
unset border; unset xtics; unset ytics; unset key
set yrange [-1:1]
set title "The bar: $(in_words $elements) linear elements, fixed at s = 0, loaded at s = $length"
set arrow from -0.015*L,-0.5 to -0.015*L,0.5 nohead lw 3
do for [i=0:4] { set arrow from -0.015*L,0.5-0.25*i to -0.055*L,0.25-0.25*i nohead lw 1 }
set label "fixed" at -0.035*L,0.8 center
set arrow from 1.24*L,0 to 1.015*L,0 lw 3 lc "red" head filled size 0.03*L,25
set label "load $end_load" at 1.12*L,0.4 center tc "red"
do for [e=1:$elements] { set label sprintf("e%d", e) at L*(e-0.5)/$elements,0.4 center }
plot "nodes.dat" using 1:(0) with lines lw 6 lc "gray40", \
     "" using 1:(0) with points pt 7 ps 1.5 lc "black", \
     "" using 1:(-0.8):(sprintf("node %d", \$0)) with labels center
unset arrow
unset label

# Bottom: the computed nodal values joined by straight lines, as linear elements
# represent them, beside the exact solution u(s) = P s.
set tmargin at screen 0.63
set bmargin at screen 0.10
set border; set xtics; set ytics; set grid
set key bottom left box opaque
set yrange [(P * L < 0 ? 1.16 : -0.16) * P * L:(P * L < 0 ? -0.16 : 1.16) * P * L]
set format y "%.0f"
set title "Displacement along the bar"
set xlabel "position s"
set ylabel "displacement u"
set samples 2
plot "nodes.dat" using 1:2 with linespoints lw 4 pt 7 ps 1.4 lc "blue" title "fem1d: nodal values", \
     [0:L] P*x with lines lw 1.5 lc "dark-orange" title "exact: u(s) = $end_load s", \
     "" using 1:2:3 with labels offset 1.2,1.1 left notitle
unset multiplot
EOF
  mv figure.svg "$svg"
  echo "wrote $svg"
}

# The study's errors against the number of elements, on logarithmic axes: those of the
# method fall on straight lines, whose slopes are the rates; float's rounding error at
# the nodes climbs across them. The axes are fixed, so that every platform's errors fit.
# Usage: draw_convergence STUDY SVG
draw_convergence() {
  local study svg crossing meshes load exact
  study=$(realpath "$1")
  svg=$(realpath -m "$2")
  mkdir "$work/convergence"
  cd "$work/convergence"
  # Columns: elements, h, the midpoint error in double and in float, the nodal error in
  # double and in float, the force and the energy error in double, the condition number.
  if [ -f "$study" ] && [ -x "$study" ]; then "$study" --data >study.dat; else cp "$study" study.dat; fi
  # The first mesh from which float's rounding error at the nodes exceeds the error of
  # the method between them on every finer mesh too.
  crossing=$(awk '!/^#/ { if ($6 <= $3) from = 0; else if (!from) from = $1 } END { print from }' study.dat)
  # The meshes, and the exact solution u(s) = (P + f L) s - f s²/2, from the header's
  # f, P and L.
  meshes=$(awk '!/^#/ { printf "%s%s", sep, $1; sep = ", " }' study.dat)
  read -r load exact < <(awk -F'[=,.] *' '/^# The convergence study:/ {
      f = $2 + 0; p = $4 + 0; l = $6 + 0
      printf "%g u(s) = %g s - %g s²\n", f, p + f * l, f / 2 }' study.dat)

  gnuplot <<EOF
set terminal svg size 760,620 font "sans,14" background "white"
set output "figure.svg"
set lmargin at screen 0.12
set rmargin at screen 0.95
set tmargin at screen 0.92
set bmargin at screen 0.30
set title "The bar under a load of $load along it: errors against $exact"
set logscale xy
set xrange [2.4:600]
set yrange [0.001:3000]
set xtics ($meshes)
set format y "%g"
set grid
set xlabel "elements" offset 0,0.5
set ylabel "error"
set key at screen 0.12, screen 0.21 left top Left reverse box opaque width 1
set arrow from $crossing, graph 0 to $crossing, graph 1 nohead dt 3 lw 1.5 lc "red"
set style textbox opaque noborder
set label "from $crossing elements on,\nfloat's rounding at the nodes\nexceeds the displacement\nerror between them" \
    at $crossing, 0.009 offset -1,0 right tc "red" boxed front
plot "study.dat" using 1:3 with linespoints lw 3 pt 7 ps 1.2 lc "blue" \
       title "displacement between the nodes, double: falls like h²", \
     "" using 1:4 with linespoints lw 1.5 dt 2 pt 6 ps 1.2 lc "blue" \
       title "displacement between the nodes, float", \
     "" using 1:7 with linespoints lw 3 pt 5 ps 1.0 lc "dark-green" \
       title "element force, double: falls like h", \
     "" using 1:8 with linespoints lw 3 pt 9 ps 1.3 lc "dark-violet" \
       title "energy norm, double: falls like h", \
     "" using 1:6 with linespoints lw 2 pt 13 ps 1.3 lc "red" \
       title "displacement at the nodes, float: rounding alone"
EOF
  mv figure.svg "$svg"
  echo "wrote $svg"
}

# The hat functions of three elements, which docs/hats.gp draws from the mesh alone.
# Usage: draw_hats SVG
draw_hats() {
  local svg
  svg=$(realpath -m "$1")
  mkdir "$work/hats"
  cd "$work/hats"
  local length end_load nodes
  eval "$(fem1d_data)"
  gnuplot -e "out = \"figure.svg\"; L = $length; n = $((nodes - 1)); elements = \"$(in_words $((nodes - 1)))\"" \
    "$top/docs/hats.gp"
  mv figure.svg "$svg"
  echo "wrote $svg"
}

# Every figure of docs/figures.txt into FOLDER, under its own name, each from what the
# list says: fem1d's run, the study's program or the mesh.
# Usage: draw_all FEM1D STUDY FOLDER
draw_all() {
  local fem1d=$1 study=$2 folder file source
  folder=$(realpath -m "$3")
  while read -r file source; do
    case $file in '#'* | '') continue ;; esac
    mkdir -p "$(dirname "$folder/$file")"
    case $source in
      fem1d) (draw_solution "$fem1d" "$folder/$file") ;;
      study) (draw_convergence "$study" "$folder/$file") ;;
      mesh) (draw_hats "$folder/$file") ;;
      *) echo "docs/figures.txt: $file is drawn from \"$source\", which docs/plot.sh cannot draw from" >&2; exit 2 ;;
    esac
  done <"$top/docs/figures.txt"
}

if [ "${1:-}" = --all ]; then
  [ $# = 4 ] || { echo "usage: docs/plot.sh --all FEM1D STUDY FOLDER" >&2; exit 2; }
  command -v gnuplot >/dev/null || "$top/deps.sh" gnuplot-nox
  draw_all "$2" "$3" "$4"
elif [ "${1:-}" = --hats ]; then
  command -v gnuplot >/dev/null || "$top/deps.sh" gnuplot-nox
  draw_hats "${2:-$top/docs/hats.svg}"
elif [ "${1:-}" = --convergence ]; then
  [ $# -ge 2 ] || { echo "usage: docs/plot.sh --convergence STUDY [SVG]" >&2; exit 2; }
  command -v gnuplot >/dev/null || "$top/deps.sh" gnuplot-nox
  draw_convergence "$2" "${3:-$top/docs/convergence.svg}"
elif [ $# -ge 1 ]; then
  command -v gnuplot >/dev/null || "$top/deps.sh" gnuplot-nox
  draw_solution "$1" "${2:-$top/docs/solution.svg}"
else
  "$top/deps.sh" gnuplot-nox
  cmake -S "$top" -B "$top/build-docs" >/dev/null
  cmake --build "$top/build-docs" --target fem1d convergence >/dev/null
  draw_all "$top/build-docs/fem1d" "$top/build-docs/study/convergence" "$top"
fi
