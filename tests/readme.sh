#!/usr/bin/env bash
# Prints one piece of the README beside this folder (or of the one that FEM1D_README
# names), of docs/numerics.md, INSTALL.md, CONTRIBUTING.md or the manual page, for the
# tests and CI that check what they say, so that each is read in one way only, from one
# section:
#   build-command    the first of the two commands that open the README
#   test-command     the second
#   output           the output that the README shows after its two commands
#   study-command    the command under "The convergence study" that prints its table
#   study-table      the table that it shows there
#   assembly-command the command under "Elements and assembly" that prints the assembly
#                    of another mesh
#   exercise-command the command under "The output" that checks the exercise in code
#   undo-command     the command that restores main.cpp, the second of the first
#                    experiment under "What to try next", after its own
#   experiments      the number of experiments under "What to try next"
#   experiment N     the command of the Nth experiment there, its first
#   experiment-output N  what the Nth experiment shows
#   experiment-title N   the Nth experiment's heading
# from docs/numerics.md:
#   x0 NAME          the x(0) that the table under "Platforms" gives for the row naming
#                    the architecture NAME, such as amd64
#   x0-values        every x(0) of that table, one a line
#   architectures    each architecture that the table names and its x(0), a pair a line
# from the manual page:
#   manual-output    the output that the manual page's first example shows
#   read-command     the manual page's second example, which reads the four values from
#                    output.txt
# from INSTALL.md:
#   by-hand-command  the first command under "Building by hand", which installs what is
#                    missing first
#   own-tools-command  the second, for a machine that has the tools
#   package-command  the first command under "The Debian package", which makes it
#   install-command  the second, which installs it
#   local-install-command  the command under "Install", which installs the build
# from CONTRIBUTING.md:
#   builds           the table under "The builds and their digits", a row a line: its
#                    cells build|compiler|flags|Eigen|x(0), without backquotes
#   build-x0 NAME    the x(0) of the build NAME there
#   release-command  the command under "Releasing", run from the top of the tree, which
#                    makes the source release there
#   pages-command    the command under "The pages and their figures", which makes the
#                    pages again from their templates
# Fails, saying what is missing, where the file does not have the piece, and where a
# section holds more blocks of the piece's kind than it should, which would leave it
# ambiguous.
# Usage: readme.sh PIECE [NAME]
set -euo pipefail
# No failure ends it without a word.
trap 'echo "readme.sh: ${piece:-${1:-}}: line $LINENO failed with status $?" >&2' ERR
readme=${FEM1D_README:-$(dirname "$0")/../README.md}
install=$(dirname "$0")/../INSTALL.md
contributing=$(dirname "$0")/../CONTRIBUTING.md
numerics=$(dirname "$0")/../docs/numerics.md
page=$(dirname "$0")/../docs/fem1d.1.in
piece=${1:?usage: readme.sh PIECE [NAME]}

# The rows of the table of platforms, below its header, without the leading "|"; the
# first cell is 1.
table() { section "Platforms" "$numerics" | awk '/^\|/ && body; /^\|---/ { body = 1 }' | cut -d'|' -f2-; }
# The row whose first cell names $1 as a word. Every reader in these pipelines reads to
# the end of its input, so that no writer meets a closed pipe: under pipefail its
# SIGPIPE would end this script with status 141 and no message.
row() { table | grep -w -F -- "$1" | sed -n 1p; }
# The lines of the section headed "## $1", of the README or of the file $2.
section() { awk -v name="## $1" '/^## / { inside = $0 == name; next } inside' "${2:-$readme}"; }
# The lines of the section "What to try next"; with N, of its Nth experiment only.
experiments() { section "What to try next" | awk -v n="${1:-0}" '/^### / { k++ } k == n'; }
# The lines of the first block of a kind in standard input, sh or plain; with N, of
# the Nth. It reads on past its block, to the end.
block() {
  awk -v kind="$1" -v n="${2:-1}" 'done { next }
    !inside && /^```/ { inside = 1; this = substr($0, 4); k += this == kind; next }
    inside && /^```$/ { if (this == kind && k == n) done = 1; inside = 0; next }
    inside && this == kind && k == n'
}
# Standard input, a section, where it holds exactly $2 blocks of kind $1 (sh or plain);
# otherwise nothing, and a message on standard error.
holding() {
  local text count
  text=$(cat)
  count=$(awk -v kind="$1" '/^```/ { if (!inside) k += substr($0, 4) == kind; inside = !inside }
    END { print k + 0 }' <<<"$text")
  [ "$count" = "$2" ] ||
    { echo "readme.sh: $piece: a section with $count ${1:-plain} blocks, not $2" >&2; return 0; }
  printf '%s\n' "$text"
}
# The lines of the manual page's Nth example, between .nf and .fi, with roff's \- and
# \e as the - and \ that they print.
example() {
  awk -v n="$1" '/^\.nf$/ { k++; next } /^\.fi$/ { if (k == n) exit; next } k == n' "$page" |
    sed 's/\\-/-/g; s/\\e/\\/g'
}
# Cell $2 of that row, trimmed.
cell() { row "$1" | cut -d'|' -f"$2" | sed 's/^ *//; s/ *$//'; }

case $piece in
  build-command | test-command)
    mapfile -t opening < <(awk '/^## / { exit } 1' "$readme" | holding sh 1 | block sh)
    [ ${#opening[@]} = 2 ] || { echo "readme.sh: the README does not open with two commands" >&2; exit 1; }
    if [ "$piece" = build-command ]; then result=${opening[0]}; else result=${opening[1]}; fi
    ;;
  by-hand-command) result=$(section "Building by hand" "$install" | holding sh 2 | block sh) ;;
  own-tools-command) result=$(section "Building by hand" "$install" | holding sh 2 | block sh 2) ;;
  package-command) result=$(section "The Debian package" "$install" | holding sh 2 | block sh) ;;
  install-command) result=$(section "The Debian package" "$install" | holding sh 2 | block sh 2) ;;
  local-install-command) result=$(section "Install" "$install" | holding sh 1 | block sh) ;;
  output) result=$(awk '/^## / { exit } 1' "$readme" | holding "" 1 | block "") ;;
  study-command) result=$(section "The convergence study" | holding sh 1 | block sh) ;;
  assembly-command) result=$(section "Elements and assembly" | holding sh 1 | block sh) ;;
  study-table) result=$(section "The convergence study" | grep '^|') || true ;;
  manual-output) result=$(example 1 | sed 1d) ;;
  read-command) result=$(example 2 | sed -n 's/^\$ //p') ;;
  exercise-command) result=$(section "The output" | holding sh 1 | block sh) ;;
  undo-command) result=$(experiments 1 | holding sh 2 | block sh 2) ;;
  experiments) result=$(section "What to try next" | grep -c '^### ') || true ;;
  experiment)
    n=${2:?readme.sh experiment N}
    # The first experiment holds the restore command too.
    blocks=1
    [ "$n" != 1 ] || blocks=2
    result=$(experiments "$n" | holding sh "$blocks" | block sh)
    ;;
  experiment-output) result=$(experiments "${2:?readme.sh experiment-output N}" | holding "" 1 | block "") ;;
  experiment-title) result=$(experiments "${2:?readme.sh experiment-title N}" | sed -n 's/^### //p') ;;
  x0) result=$(cell "${2:?readme.sh x0 NAME}" 2) || true ;;
  release-command) result=$(section "Releasing" "$contributing" | holding sh 1 | block sh) ;;
  pages-command) result=$(section "The pages and their figures" "$contributing" | holding sh 1 | block sh) ;;
  builds)
    result=$(section "The builds and their digits" "$contributing" | awk '/^\|/ && body; /^\|---/ { body = 1 }' |
      sed 's/`//g; s/^| *//; s/ *|$//; s/ *| */|/g')
    ;;
  build-x0)
    name=${2:?readme.sh build-x0 NAME}
    result=$("$0" builds | awk -F'|' -v name="$name" '$1 == name { print $5 }')
    ;;
  architectures)
    # The first cell lists the architectures, each perhaps with a remark in parentheses.
    result=$(table | awk -F'|' '{ gsub(/\([^)]*\)/, "", $1); gsub(/ /, "", $2); n = split($1, names, ",")
      for (i = 1; i <= n; i++) { gsub(/ /, "", names[i]); if (names[i] != "") print names[i], $2 } }')
    ;;
  x0-values) result=$(table | cut -d'|' -f2 | grep -oE '^ *-?[0-9][0-9.e+-]* *$' | tr -d ' ') || true ;;
  *) echo "readme.sh: no piece named $piece" >&2; exit 2 ;;
esac
[ -n "$result" ] || { echo "readme.sh: the README, INSTALL.md, CONTRIBUTING.md or the manual page gives no $piece${2:+ for $2}" >&2; exit 1; }
printf '%s\n' "$result"
