#!/usr/bin/env bash
# tests/readme.sh reads each piece from one place: seeded into a copy of the README,
# INSTALL.md or the manual page, a second block where a section should hold one, a missing block, or a
# look-alike elsewhere, makes it fail and say why, or leaves the piece as it was;
# never does it take the first match. One row per seed:
#   name | file | the Perl substitution that seeds it (\x7c for a "|") | piece | what
#   readme.sh must say, on standard error where it fails, or the piece it must still
#   print
# Usage: readme_test.sh SOURCE_DIR
set -euo pipefail
src=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Blocks in Perl's spelling, which the substitutions expand.
# shellcheck disable=SC2016 # the backquotes are Markdown's
block='\n```sh\necho seeded\n```\n' plain='\n```\nseeded\n```\n'
amd64=$("$src/tests/readme.sh" x0 amd64)
study=$("$src/tests/readme.sh" study-command)
seeds=(
  "second_output_block|README.md|s/(\\n## The problem\\n)/$plain\$1/|output|fails: a section with 2 plain blocks, not 1"
  "no_read_command|docs/fem1d.1.in|s/\\n\\.nf\\n\\\$ while read.*?\\n\\.fi\\n/\\n/s|read-command|fails: gives no read-command"
  "second_study_command|README.md|s/(\\n## The convergence study\\n)/\$1$block/|study-command|fails: a section with 2 sh blocks, not 1"
  "second_by_hand_command|INSTALL.md|s/(\\n## Building by hand\\n)/\$1$block/|by-hand-command|fails: a section with 3 sh blocks, not 2"
  "third_package_command|INSTALL.md|s/(\\n## The Debian package\\n)/\$1$block/|install-command|fails: a section with 3 sh blocks, not 2"
  "second_exercise_command|README.md|s/(\\n## The output\\n)/\$1$block/|exercise-command|fails: a section with 2 sh blocks, not 1"
  "second_undo_command|README.md|s/(\\n## What to try next\\n.*?\\n### [^\\n]*\\n)/\$1$block/s|undo-command|fails: a section with 3 sh blocks, not 2"
  "second_command_in_the_first_experiment|README.md|s/(\\n## What to try next\\n.*?\\n### [^\\n]*\\n)/\$1$block/s|experiment 1|fails: a section with 3 sh blocks, not 2"
  "second_command_in_another_experiment|README.md|s/(\\n### Refine the mesh\\n)/\$1$block/s|experiment 2|fails: a section with 2 sh blocks, not 1"
  "no_command_in_an_experiment|README.md|s/(\\n### A load along the bar\\n.*?)\\n\`\`\`sh\\n.*?\\n\`\`\`\\n/\$1\\n/s|experiment 1|fails: a section with 1 sh blocks, not 2"
  "no_output_in_an_experiment|README.md|s/(\\n### A load along the bar\\n.*?)\\n\`\`\`\\n[-0-9. e+]+(\\n[-0-9. e+]+)*\\n\`\`\`\\n/\$1\\n/s|experiment-output 1|fails: a section with 0 plain blocks, not 1"
  "third_opening_command|README.md|s/(\\n## The problem\\n)/$block\$1/|test-command|fails: does not open with two commands"
  "platform_row_elsewhere|README.md|s/(\\n## The problem\\n)/\\n\\x7c amd64 \\x7c 9.99e-09 \\x7c seeded \\x7c\\n\$1/|x0 amd64|prints: $amd64"
  # A section longer than a pipe holds is read to its end: a reader that stopped at its
  # block while the writer still wrote would end readme.sh with SIGPIPE and no message.
  "long_study_section|README.md|s/(\\n## The convergence study\\n.*?)(\\n## )/\$1 . \"\\nseeded prose\" x 20000 . \$2/se|study-command|prints: $study"
)
status=0
for seed in "${seeds[@]}"; do
  IFS='|' read -r name file substitution piece expected <<<"$seed"
  copy=$work/$name
  mkdir -p "$copy/tests" "$copy/docs"
  cp "$src/tests/readme.sh" "$copy/tests/"
  cp "$src/README.md" "$src/INSTALL.md" "$copy/"
  cp "$src/docs/fem1d.1.in" "$src/docs/numerics.md" "$copy/docs/"
  perl -0pi -e "$substitution" "$copy/$file"
  cmp -s "$src/$file" "$copy/$file" && { echo "FAIL: $name: the seed changed nothing in $file"; status=1; continue; }
  # shellcheck disable=SC2086 # a piece and its argument
  if out=$("$copy/tests/readme.sh" $piece 2>"$copy/err"); then
    [ "$expected" = "prints: $out" ] || { echo "FAIL: $name: readme.sh $piece printed '$out'; it should have said: $expected"; status=1; }
  else
    code=$?
    grep -qF -- "${expected#fails: }" "$copy/err" ||
      { echo "FAIL: $name: readme.sh $piece failed with status $code and said '$(cat "$copy/err")', not: ${expected#fails: }"; status=1; }
  fi
done
if [ $status = 0 ]; then
  echo "readme.sh read ${#seeds[@]} seeded copies as it should"
else
  echo "FAIL: tests/readme.sh misreads the seeded copies above: make it read each piece as the seed's row says"
fi
exit $status
