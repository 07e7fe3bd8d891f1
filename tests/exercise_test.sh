#!/usr/bin/env bash
# The README's exercise in code, under "The output": its command, as the page writes
# it, in the copy of the tree where the experiments run (PAGES/tree, which the page's
# first command has configured). With the committed study/reaction.cpp it must fail and
# end by saying what to write (a learner's own reaction() in its place must pass); with the answer that the page shows, study/reaction.answer,
# put in place of the function, it must pass and print the reactions that the page
# gives (as FIGURES computes them); and with each fault seeded into that answer it must
# fail and name the fault. One row per case:
#   name | the sed command that seeds the fault into the answer, "-" for the answer as it
#   is, "shipped" for no answer | the command's exit status | the start of its last line,
#   where % stands for a number, which the study's load decides
# Usage: exercise_test.sh SOURCE_DIR PAGES FIGURES
set -euo pipefail
src=$(realpath "$1")
pages=$(realpath "$2")
figures=${3:?usage: exercise_test.sh SOURCE_DIR PAGES FIGURES}
tree=$pages/tree
export FEM1D_README=$pages/stage/README.md
fail() { echo "FAIL: $*"; exit 1; }

cases=(
  "shipped|shipped|1|reaction() in study/reaction.cpp returns 0: write R there, from node 0's balance"
  "answer|-|0|reaction() is right on every bar"
  "wrong_sign|s/x(0) - x(1)/x(1) - x(0)/|1|R has the wrong sign"
  "no_share|s/) - l0;/);/|1|R is off by f h/2 = %, node 0's share of the load along the bar"
  "share_added|s/) - l0;/) + l0;/|1|R is off by f h = %: subtract l0 = f h/2, do not add it"
  "share_of_a_whole_element|s#h / 2;#h;#|1|R is off by -f h/2 = %: l0 is f h/2"
  "mesh_spacing_forgotten|s# / h)#)#|1|R is off by"
)

command=$("$src/tests/readme.sh" exercise-command)
echo "the exercise: $command"
[ -d "$tree/build" ] || fail "$tree has no build: the page's first command has not run there"
cd "$tree"
shipped=$src/study/reaction.cpp
cmp -s study/reaction.cpp "$shipped" || fail "the tree's study/reaction.cpp is not the shipped one"
trap 'cp "$shipped" study/reaction.cpp' EXIT

# The shipped file with its function reaction() replaced by the text in standard input.
answered() {
  local answer
  answer=$(cat)
  ANSWER=$answer awk '/^float reaction\(/ && !done { print ENVIRON["ANSWER"]; skipping = 1; done = 1 }
    skipping { if ($0 ~ /^}/) skipping = 0; next } 1' "$shipped"
}
reactions=$("$figures" | awk '$1 == "Reaction" || $1 == "ReactionWithALoadAlongTheBarFromFloats" { print $2 }')
[ -n "$reactions" ] || fail "$figures gives no reaction"

for row in "${cases[@]}"; do
  IFS='|' read -r name seed status expected <<<"$row"
  if [ "$seed" = shipped ]; then
    cp "$shipped" study/reaction.cpp
  else
    variant=$(if [ "$seed" = - ]; then cat "$src/study/reaction.answer"; else sed "$seed" "$src/study/reaction.answer"; fi)
    [ "$seed" = - ] || [ "$variant" != "$(cat "$src/study/reaction.answer")" ] ||
      fail "$name: the seed $seed changes nothing in study/reaction.answer"
    answered <<<"$variant" >study/reaction.cpp
  fi
  got=0
  bash -c "$command" >"$pages/exercise.log" 2>&1 || got=$?
  last=$(tail -n 1 "$pages/exercise.log")
  # The row's text is matched as it is, but for each %, which matches a number.
  pattern=$(printf '%s' "$expected" | sed 's/[][\\.*?(){}|+^$]/\\&/g; s/%/[-0-9.e+]*/g')
  if [ "$seed" = shipped ] && ! grep -qE "^$pattern" <<<"$last"; then
    # A learner who has done the exercise has a reaction() of their own in the source
    # tree: the command must then find it right. Where git says that the file is the
    # committed one, it must be the empty function.
    if git -C "$src" diff --quiet HEAD -- study/reaction.cpp 2>/dev/null; then
      cat "$pages/exercise.log"
      [ "$got" != 0 ] ||
        fail "the committed study/reaction.cpp holds a solved exercise, so its command cannot show" \
          "what it says to a learner who starts: commit the empty reaction() there again"
    elif [ "$got" = 0 ]; then
      echo "$name: study/reaction.cpp holds a reaction() of its own, which the command finds right: $last"
      continue
    else
      cat "$pages/exercise.log"
      fail "study/reaction.cpp holds a reaction() of your own, and the exercise's command finds it wrong:" \
        "$last"
    fi
  fi
  if [ "$got" != "$status" ] || ! grep -qE "^$pattern" <<<"$last"; then
    cat "$pages/exercise.log"
    fail "$name: the exercise's command exits with $got and ends with"$'\n'"$last"$'\n'"where it should exit with $status and end with"$'\n'"$expected"$'\n'"Make study/reaction_check.cpp judge R so, or the shipped study/reaction.cpp leave R to write"
  fi
  if [ "$seed" = - ]; then
    for r in $reactions; do
      grep -qF "R = $r from the solved values" "$pages/exercise.log" ||
        { cat "$pages/exercise.log"; fail "$name: the exercise's command does not print R = $r, which the page gives"; }
    done
  fi
  echo "$name: $last"
done
echo "the exercise's command fails on the shipped tree, saying what to write, passes with the page's answer and names each seeded fault"
