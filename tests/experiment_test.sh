#!/usr/bin/env bash
# The experiments under the README's "What to try next", as a learner runs them: in a
# copy of the source tree, configured as the first command configures it, each
# experiment's command, exactly as the README writes it, must change main.cpp, build
# and run fem1d, and the solution saved in output.txt must be the one the README
# shows; then the README's undo command must give back the shipped main.cpp, before
# the next. The README shows amd64's digits, so on x86-64 with no CXXFLAGS the
# solution must match byte for byte; elsewhere each value must be within 1e-5 of the
# largest magnitude, where the README shows 0 it must be 0, and where it shows a
# residue, one within a factor of 10 of it.
# Usage: experiment_test.sh SOURCE_DIR EIGEN3_DIR
set -euo pipefail
src=$(realpath "$1")
eigen=$2
readme() { "$src/tests/readme.sh" "$@"; }
undo=$(readme undo-command)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$src/CMakeLists.txt" "$src/CMakePresets.json" "$src/main.cpp" "$src/cmake" "$src/docs" \
  "$src/README.md" "$work"
cd "$work"
cmake --preset default -DEigen3_DIR="$eigen" >configure.log 2>&1 || { cat configure.log; exit 1; }
exact=no
[ "$(uname -m)" != x86_64 ] || [ -n "${CXXFLAGS:-}" ] || exact=yes

# The solution SHOWN and the one GOT agree as the header says.
agree() {
  if [ $exact = yes ]; then
    [ "$2" = "$1" ]
  else
    paste <(echo "$1") <(echo "$2") | awk -F'\t' '
      function abs(v) { return v < 0 ? -v : v }
      { shown[NR] = $1 + 0; got[NR] = $2 + 0; zero[NR] = $1 ~ /^ *0$/; if (abs($1) > max) max = abs($1) }
      END {
        for (i = 1; i <= NR; i++) {
          residue = !zero[i] && abs(shown[i]) < 1e-5 * max
          if (zero[i] && got[i] != 0 || !residue && abs(got[i] - shown[i]) > 1e-5 * max ||
              residue && (abs(got[i]) > 10 * abs(shown[i]) || abs(got[i]) < abs(shown[i]) / 10))
            failed = 1
        }
        exit failed
      }'
  fi
}

n=1 failed=0
while command=$(readme experiment $n 2>/dev/null); do
  shown=$(readme experiment-output $n)
  echo "experiment $n: $command"
  if ! bash -c "$command" >run.log 2>&1; then
    cat run.log
    echo "FAIL: experiment $n's command fails"
    failed=1
  elif cmp -s main.cpp "$src/main.cpp"; then
    echo "FAIL: experiment $n's command changed nothing in main.cpp"
    failed=1
  elif ! agree "$shown" "$(cat output.txt)"; then
    printf 'FAIL: experiment %s saves\n%s\nand the README shows\n%s\n' $n "$(cat output.txt)" "$shown"
    failed=1
  fi
  bash -c "$undo"
  cmp main.cpp "$src/main.cpp" || { echo "FAIL: the undo command, $undo, does not give back main.cpp"; exit 1; }
  n=$((n + 1))
done
[ $n -gt 1 ] || { echo "FAIL: the README has no experiment"; exit 1; }
echo "$((n - 1)) experiments"
exit $failed
