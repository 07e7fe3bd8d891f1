#!/usr/bin/env bash
# The experiments under the README's "What to try next", and the command of "The
# convergence study", as a learner runs them: in a copy of the source tree, configured
# as the first command configures it with this build's Eigen and compiler flags, each
# experiment's command, exactly as the README writes it, must change main.cpp, build
# and run fem1d, and the solution saved in output.txt must be the one the README shows;
# then the README's undo command must give back the shipped main.cpp, before the next.
#
# Every experiment is run: the test fails where one has no command or shows nothing,
# and where the section has none. Where what an experiment shows starts with "fem1d: ",
# it is the message of an edit that fem1d refuses: the command must fail, standard
# error must end with the lines shown, and output.txt must be left as it was.
#
# The README shows amd64's digits, so on x86-64 with no compiler flags the solution
# must match byte for byte; elsewhere each value must be within 1e-5 of the largest
# magnitude, where the README shows 0 it must be 0, and where it shows a residue, one
# within a factor of 10 of it.
# With "refusals" after the flags, only the experiments that fem1d refuses run.
# Usage: experiment_test.sh SOURCE_DIR EIGEN3_DIR [CXX_FLAGS [refusals]]
set -euo pipefail
src=$(realpath "$1")
eigen=$2
flags=${3:-}
only=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Reads the experiments of the README beside the readme.sh $1, as every test reads
# them, into commands[N] and shown[N], and names on standard output each that has no
# command or shows nothing, or the section if it has no experiment.
read_experiments() {
  local n
  commands=() shown=()
  count=$("$1" experiments)
  [ "$count" -gt 0 ] || echo "the section \"What to try next\" has no experiment"
  for n in $(seq "$count"); do
    commands[n]=$("$1" experiment "$n" 2>/dev/null) || echo "experiment $n has no command"
    shown[n]=$("$1" experiment-output "$n" 2>/dev/null) || echo "experiment $n shows nothing"
  done
}

# That reading first, of seeded READMEs that each have one fault, which it must name.
# In a seeded section, each @ stands for a whole experiment.
good=$'### Good\n\n```sh\nsed -i.orig s/4/7/ main.cpp\n```\n\nIt shows:\n\n```\n1\n```\n\n'
# shellcheck disable=SC2016 # the backquotes are Markdown's
seeded=(
  'no_command|experiment 2 has no command|@### Bare\n\n```\n1\n```\n\n@'
  'no_shown_block|experiment 2 shows nothing|@### Bare\n\n```sh\ntrue\n```\n\n@'
  'neither_in_the_last|experiment 3 has no command|@@### Bare\n\nText alone.\n\n'
  'no_experiment|the section "What to try next" has no experiment|Nothing to try.\n\n'
)
for fault in "${seeded[@]}"; do
  IFS='|' read -r name expected section <<<"$fault"
  mkdir -p "$work/$name/tests"
  cp "$src/tests/readme.sh" "$work/$name/tests"
  printf '# fem1d\n\n## What to try next\n\n%b## License\n' "${section//@/$good}" >"$work/$name/README.md"
  said=$(read_experiments "$work/$name/tests/readme.sh")
  if ! grep -qxF -- "$expected" <<<"$said"; then
    echo "FAIL: reading the experiments does not say \"$expected\" for this README:"
    cat "$work/$name/README.md"
    exit 1
  fi
done

failed=0
read_experiments "$src/tests/readme.sh" >"$work/problems"
while read -r problem; do echo "FAIL: $problem" && failed=1; done <"$work/problems"
undo=$("$src/tests/readme.sh" undo-command)
cp -R "$src/CMakeLists.txt" "$src/CMakePresets.json" "$src/main.cpp" "$src/cmake" "$src/docs" \
  "$src/study" "$src/README.md" "$work"
cd "$work"
cmake --preset default -DEigen3_DIR="$eigen" -DCMAKE_CXX_FLAGS="$flags" >configure.log 2>&1 ||
  { cat configure.log; exit 1; }
exact=no
[ "$(uname -m)" != x86_64 ] || [ -n "$flags" ] || exact=yes
sed -n 's/^-- fem1d: //p' configure.log
echo "compiler flags: ${flags:-none}; solutions compared $([ $exact = yes ] && echo exactly || echo within tolerance)"

# The study's command, as the README writes it, prints the table that the README shows:
# byte for byte where the build is the one that the table is for, as the program says
# with --data; elsewhere the rounding columns differ, and the headings and the meshes
# must be the same (the method tests check each figure against this build's).
if [ "$only" != refusals ]; then
  study_command=$("$src/tests/readme.sh" study-command)
  shown_table=$("$src/tests/readme.sh" study-table)
  echo "the study: $study_command"
  # The build says what it does first; the table is the lines that start with "|".
  if ! printed=$(bash -c "$study_command" 2>study.err | grep '^|'); then
    cat study.err
    echo "FAIL: the study's command under \"The convergence study\" fails or prints no table"
    failed=1
  elif grep -qx '# rounding digits as the README shows them: yes' <(build/study/convergence --data); then
    [ "$printed" = "$shown_table" ] ||
      { printf 'FAIL: the study prints\n%s\nand the README shows\n%s\n' "$printed" "$shown_table"; failed=1; }
  else
    frame() { awk -F'|' 'NR <= 2 { print; next } { print $2 }'; }
    [ "$(frame <<<"$printed")" = "$(frame <<<"$shown_table")" ] ||
      { printf 'FAIL: the study prints the headings and meshes\n%s\nand the README shows\n%s\n' \
        "$(frame <<<"$printed")" "$(frame <<<"$shown_table")"; failed=1; }
  fi
fi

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

# Each s command of an experiment's sed, one a line: the words between "sed -i.orig" and
# "main.cpp", less each -e.
sed_expressions() {
  local sed_call=${1%% main.cpp &&*} word words
  eval "words=(${sed_call#sed -i.orig })"
  for word in "${words[@]}"; do [ "$word" = -e ] || printf '%s\n' "$word"; done
}

ran=0
for n in $(seq "$count"); do
  if [ -z "${commands[n]}" ] || [ -z "${shown[n]}" ]; then continue; fi
  if [ "$only" = refusals ] && [[ ${shown[n]} != "fem1d: "* ]]; then continue; fi
  ran=$((ran + 1))
  command=${commands[n]}
  name="experiment $n (\"$("$src/tests/readme.sh" experiment-title "$n")\")"
  echo "$name: $command"
  # Each edit must find what it edits: one that finds nothing leaves a build that may
  # still pass or fail for another reason.
  while IFS= read -r expression; do
    [ -n "$(sed -n "${expression}p" "$src/main.cpp")" ] ||
      { echo "FAIL: $name: its sed command $expression changes nothing in main.cpp;" \
        "make it match main.cpp's code as it is now, not a comment or its spacing"; failed=1; }
  done < <(sed_expressions "$command")
  printf 'output.txt as it was before experiment %s' "$n" >output.txt
  cp output.txt before.txt
  status=0
  bash -c "$command" >run.log 2>run.err || status=$?
  if cmp -s main.cpp "$src/main.cpp"; then
    echo "FAIL: $name's command changed nothing in main.cpp"
    failed=1
  elif [[ ${shown[n]} == "fem1d: "* ]]; then
    ending=$(tail -n "$(wc -l <<<"${shown[n]}")" run.err)
    if [ $status = 0 ]; then
      cat run.log run.err && echo
      echo "FAIL: $name's command succeeds, and the README shows it failing"
      failed=1
    elif [ "$ending" != "${shown[n]}" ]; then
      printf 'FAIL: %s ends standard error with\n%s\nand the README shows\n%s\n' \
        "$name" "$ending" "${shown[n]}"
      failed=1
    elif ! cmp -s output.txt before.txt; then
      printf 'FAIL: %s changes output.txt to\n%s\n' "$name" "$(cat output.txt)"
      failed=1
    fi
  elif [ $status != 0 ]; then
    cat run.log run.err && echo
    echo "FAIL: $name's command fails"
    failed=1
  elif ! agree "${shown[n]}" "$(cat output.txt)"; then
    printf 'FAIL: %s saves\n%s\nand the README shows\n%s\n' "$name" "$(cat output.txt)" "${shown[n]}"
    failed=1
  fi
  # A command that failed before its sed leaves nothing to undo; what counts is main.cpp.
  bash -c "$undo" || true
  cmp main.cpp "$src/main.cpp" || { echo "FAIL: the undo command, $undo, does not give back main.cpp"; exit 1; }
done
echo "$ran of $count experiments run"
[ "$ran" -gt 0 ] || { echo "FAIL: no experiment ran${only:+ among the $only}"; exit 1; }
exit $failed
