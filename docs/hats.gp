# The hat functions of fem1d's elements, as the README's "Elements and assembly"
# shows them (docs/hats.svg). Nothing here is computed by a program: the figure is the
# mesh itself, n elements on a bar of length L, nodes at s = i h with h = L/n.
#
#   docs/plot.sh --hats [SVG]
#
# which runs it with L and n as main.cpp states them, and `out` set; without `out` it
# writes hats.svg in the current folder.
# Its frame, font and colours are those of docs/plot.sh's other figures.
if (!exists("out")) out = "hats.svg"
set encoding utf8
set terminal svg size 760,420 font "sans,14" background "white"
set output out

if (!exists("L") || !exists("n")) print "hats.gp: run by docs/plot.sh --hats, which gives L and n"; exit status 2
h = 1.0 * L / n
# φi, 1 at node i, 0 at the other nodes and linear in between; drawn only on the two
# elements where it is not 0, so that the hats do not hide each other along the axis.
# The margin lets the nodes where φi reaches 0 pass despite the samples' rounding.
hat(s, i) = abs(s - i * h) <= h * (1 + 1e-9) ? 1 - abs(s - i * h) / h : NaN

set lmargin at screen 0.10
set rmargin at screen 0.95
set tmargin at screen 0.88
set bmargin at screen 0.24
if (!exists("elements")) elements = sprintf("%d", n)
set title sprintf("The hat functions of %s linear elements: φi is 1 at node i, 0 at the others", elements)
set xrange [-6:L + 6]
set yrange [-0.32:1.3]
set xtics nomirror ("s = 0" 0, "h" h)
do for [i = 2:n - 1] { set xtics add (sprintf("%dh", i) i * h) }
set xtics add (sprintf("L = %dh", n) L)
set ytics nomirror (0, 1)
set grid xtics
unset key
set border 3
set xzeroaxis lt -1

# Each hat is straight on each element, so sampling at the nodes and between them is
# exact: 6 samples an element put one on every node.
set samples 6 * n + 1

colour(i) = i % 4 == 0 ? 0x1f77b4 : i % 4 == 1 ? 0xd62728 : i % 4 == 2 ? 0x2ca02c : 0x9467bd
do for [i = 0:n] {
  set label sprintf("φ_%d", i) at i * h + (i == 0 ? 2.5 : i == n ? -2.5 : 0), 1.12 \
      center tc rgb colour(i) font "sans,16"
}
do for [e = 1:n] {
  set label sprintf("element %d", e) at (e - 0.5) * h, -0.2 center
}
# The two slopes that every element integral is made of, on φ1's two sides.
set label "slope 1/h" at 0.8 * h, 0.85 right tc rgb colour(1)
set label "slope -1/h" at 1.2 * h, 0.85 left tc rgb colour(1)

plot for [i = 0:n] [0:L] hat(x, i) with lines lw 3 lc rgb colour(i), \
     for [i = 0:n] "+" using (i * h):(0) every ::0::0 with points pt 7 ps 1.3 lc "black"
