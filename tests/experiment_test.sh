#!/usr/bin/env bash
# The experiments under the README's "What to try next", and the command of "The
# convergence study", run one after another in one copy of the source tree, as a
# learner types them: each experiment's command exactly as the page writes it, then the
# page's restore command, then the next. The page is the one that the generator has
# filled in but for the experiments' output (PAGES/stage/README.md), and what each
# experiment shows is left in PAGES/experiments/N.txt for the generator to fill in:
# the solution that fem1d saves in output.txt, or, where fem1d refuses the edit, the
# message that ends its standard error. Each step is a test of its own:
#
#   experiment_test.sh cache SOURCE_DIR PAGES EIGEN3_DIR CXX_FLAGS
#       where ccache is installed, runs the page's first command, the study's, the
#       assembly's and each experiment's at once, each in a copy of the tree of its own
#       in PAGES/cache/, configured as the tree below, to fill the cache from which the
#       runs in the tree, one after another, then compile: it checks nothing, and leaves
#       that to the steps below;
#   experiment_test.sh tree SOURCE_DIR PAGES EIGEN3_DIR CXX_FLAGS
#       copies the tree to PAGES/tree and runs the page's first command in it, as the
#       first command configures it but with this build's Eigen and compiler flags;
#   experiment_test.sh study SOURCE_DIR PAGES CONVERGENCE
#       runs the study's command there, which must print the table that CONVERGENCE,
#       this build's study program, prints, and the assembly's command, which must show
#       the mesh it names;
#   experiment_test.sh run SOURCE_DIR PAGES N
#       runs experiment N and then the restore command;
#   experiment_test.sh after SOURCE_DIR PAGES
#       runs the page's first command again, which must print the shipped output.
#
# An experiment's command must change main.cpp, and each of its sed expressions must edit
# its code, not only a comment. What the command shows must come from its edit, checked
# before the restore: the command must build a fem1d of other bytes than the one before
# it, and that fem1d, run apart, must show the same. An experiment that fem1d does not
# refuse must save another solution than the shipped program's. After the restore command main.cpp must be the shipped one again, newer
# than the fem1d built from the experiment, so that the next build compiles it. A
# refusal must end with the message that the committed README shows, and must leave
# output.txt as it was; an experiment that the README shows refused must fail. Where
# this build's rounding digits are not the pages' (PAGES/shown.txt), its solution must
# agree with the committed README's within 1e-5 of the largest magnitude, its zeros be
# zeros and its residues within a factor of 10; the pages' check compares the rest.
# A step that fails ends with one line that says so and what to change.
# Where ccache is installed and PAGES holds no "$", the tree's builds use it, with a
# cache in PAGES, so that an edit of the page does not compile its experiments again;
# the cache's paths are taken relative to PAGES, so that a copy of the tree there
# compiles for the tree.
set -euo pipefail
step=${1:?usage: experiment_test.sh cache\|tree\|study\|run\|after SOURCE_DIR PAGES ...}
src=$(realpath "$2")
pages=$(realpath "$3")
tree=$pages/tree
# The first command's set-up only checks here: a test installs nothing.
export FEM1D_README=$pages/stage/README.md CCACHE_DIR=$pages/ccache CCACHE_BASEDIR=$pages CCACHE_NOHASHDIR=true \
  FEM1D_NO_INSTALL=1
readme() { "$src/tests/readme.sh" "$@"; }
fail() { echo "FAIL: $*"; exit 1; }

# Runs the page's command $1 in the tree, which must succeed.
run_command() {
  (cd "$tree" && bash -c "$1") >"$pages/run.log" 2>&1 || { cat "$pages/run.log"; fail "in $tree: $1 fails"; }
}

# ccache is used where it is installed, unless PAGES holds a "$", which ccache would
# read as a variable in CCACHE_DIR.
use_ccache() { command -v ccache >/dev/null && [[ $pages != *'$'* ]]; }

# Copies the source tree's files that the page's commands use into $1, and configures
# it as the first command does, with this build's Eigen $2, compiler flags $3 and ccache
# where it serves (use_ccache), logging to $1.log.
configure_copy() {
  local launcher=()
  if use_ccache; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  mkdir -p "$1" && rm -f "$1/main.cpp.orig" &&
    cp -R "$src/CMakeLists.txt" "$src/CMakePresets.json" "$src/main.cpp" "$src/deps.sh" "$src/cmake" "$src/docs" \
      "$src/study" "$src/README.md" "$1" &&
    (cd "$1" && cmake --preset default -DEigen3_DIR="$2" -DCMAKE_CXX_FLAGS="$3" "${launcher[@]}") >"$1.log" 2>&1
}

# Standard input's lines less their // comments.
code_of() { sed 's|//.*||'; }

# The solution SHOWN and the one GOT agree within the tolerance that the header says.
agree() {
  paste <(echo "$1") <(echo "$2") | awk -F'\t' '
    function abs(v) { return v < 0 ? -v : v }
    { shown[NR] = $1 + 0; got[NR] = $2 + 0; zero[NR] = $1 ~ /^ *0$/; if (abs($1) > max) max = abs($1) }
    END {
      if (NR == 0) exit 1
      for (i = 1; i <= NR; i++) {
        residue = !zero[i] && abs(shown[i]) < 1e-5 * max
        if (zero[i] && got[i] != 0 || !residue && abs(got[i] - shown[i]) > 1e-5 * max ||
            residue && (abs(got[i]) > 10 * abs(shown[i]) || abs(got[i]) < abs(shown[i]) / 10))
          failed = 1
      }
      exit failed
    }'
}

# The lines of a table in standard input.
table_of() { grep '^|'; }

# Each s command of an experiment's sed, one a line: the words between "sed -i.orig" and
# "main.cpp", less each -e.
sed_expressions() {
  local sed_call=${1%% main.cpp &&*} word words
  eval "words=(${sed_call#sed -i.orig })"
  for word in "${words[@]}"; do [ "$word" = -e ] || printf '%s\n' "$word"; done
}

case $step in
  tree)
    eigen=${4:?the Eigen3_DIR of this build} flags=${5:-}
    rm -rf "$tree" && mkdir -p "$pages/experiments"
    configure_copy "$tree" "$eigen" "$flags" || { cat "$tree.log"; fail "in $tree: cmake --preset default fails"; }
    sed -n 's/^-- fem1d: //p' "$tree.log"
    via=none
    if use_ccache; then via=ccache; fi
    echo "compiler flags: ${flags:-none}; compiler launcher: $via"
    count=$(readme experiments)
    [ "$count" -gt 0 ] || fail "the section \"What to try next\" has no experiment"
    for n in $(seq "$count"); do
      readme experiment "$n" >/dev/null || fail "experiment $n has no command"
      readme experiment-output "$n" >/dev/null || fail "experiment $n shows nothing"
    done
    first=$(readme build-command)
    echo "the first command: $first"
    run_command "$first"
    cp "$tree/output.txt" "$pages/shipped.txt"
    ;;
  cache)
    eigen=${4:?the Eigen3_DIR of this build} flags=${5:-}
    if ! use_ccache; then
      echo "ccache is not installed, or the path holds a \$: each experiment compiles in the tree as it runs"
      exit 0
    fi
    commands=("$(readme build-command)" "$(readme study-command)" "$(readme assembly-command)")
    for n in $(seq "$(readme experiments)"); do commands+=("$(readme experiment "$n")"); done
    # What the runs compile: where that is as it was at the last run, as after an edit of
    # the page's prose, the cache holds it already.
    inputs=$({
      printf '%s\n' "${commands[@]}" "$eigen" "$flags"
      find "$src/CMakeLists.txt" "$src/CMakePresets.json" "$src/main.cpp" "$src/cmake" "$src/study" -type f -print0 |
        sort -z | xargs -0 cat
    } | cksum)
    if [ -d "$CCACHE_DIR" ] && [ "$(cat "$pages/cache/inputs" 2>/dev/null)" = "$inputs" ]; then
      echo "the commands and what they compile are as at the last run: the cache holds their builds"
      exit 0
    fi
    rm -f "$pages/cache/inputs"
    pids=()
    for i in "${!commands[@]}"; do
      copy=$pages/cache/$i
      { configure_copy "$copy" "$eigen" "$flags" && (cd "$copy" && bash -c "${commands[$i]}") >>"$copy.log" 2>&1; } &
      pids+=($!)
    done
    ran=0
    for pid in "${pids[@]}"; do if wait "$pid"; then ran=$((ran + 1)); fi; done
    # A command that fails here fails in its own step, which says why.
    echo "ran ${#commands[@]} commands at once, $ran of them to the end, in copies of the tree in $pages/cache"
    echo "$inputs" >"$pages/cache/inputs"
    ;;
  study)
    convergence=${4:?the study program of this build}
    command=$(readme study-command)
    echo "the study: $command"
    run_command "$command"
    printed=$(table_of <"$pages/run.log") || fail "the study's command prints no table"
    expected=$("$convergence" | table_of)
    [ "$printed" = "$expected" ] || {
      printf "the study's command prints\n%s\nand this build's study program\n%s\n" "$printed" "$expected"
      fail "the study's command, $command, prints another table than the study program: make it build and run study/convergence"
    }
    # The assembly of another mesh, for the number of elements that the command ends with.
    command=$(readme assembly-command)
    echo "the assembly: $command"
    run_command "$command"
    elements=${command##* }
    grep -q "^$elements elements of length" "$pages/run.log" ||
      { cat "$pages/run.log"; fail "the assembly's command does not show $elements elements"; }
    ;;
  run)
    n=${4:?the number of the experiment}
    command=$(readme experiment "$n")
    name="experiment $n (\"$(readme experiment-title "$n")\")"
    undo=$(readme undo-command)
    echo "$name: $command"
    cd "$tree"
    cmp -s main.cpp "$src/main.cpp" || fail "the tree's main.cpp is not the shipped one before $name"
    # Each edit must find what it edits: one that finds nothing leaves a build that may
    # still pass or fail for another reason.
    while IFS= read -r expression; do
      [ -n "$(sed -n "${expression}p" main.cpp)" ] ||
        fail "$name: its sed command $expression changes nothing in main.cpp;" \
          "make it match main.cpp's code as it is now, not a comment or its spacing"
      [ "$(code_of <main.cpp)" != "$(sed -e "$expression" main.cpp | code_of)" ] ||
        fail "$name: its sed command $expression edits only a comment of main.cpp;" \
          "make it match main.cpp's code"
    done < <(sed_expressions "$command")
    # Whatever fails below, the tree is put back for the next experiment, as the page
    # says; the checks of the restore itself come at the end.
    trap '[ ! -e main.cpp.orig ] || bash -c "$undo"' EXIT
    printf 'output.txt as it was before experiment %s' "$n" >output.txt
    cp output.txt "$pages/before.txt"
    cp build/fem1d "$pages/fem1d.before"
    status=0
    bash -c "$command" >"$pages/run.log" 2>"$pages/run.err" || status=$?
    cmp -s main.cpp "$src/main.cpp" && fail "$name's command changed nothing in main.cpp"
    if [ $status = 0 ]; then
      cp output.txt "$pages/experiments/$n.txt"
    else
      # A refusal: fem1d's own message, and output.txt as it was.
      message=$(tail -n 1 "$pages/run.err")
      [[ $message == "fem1d: "* ]] || {
        cat "$pages/run.log" "$pages/run.err"
        fail "$name's command fails with status $status, above: make its edit build, and its command build and run fem1d"
      }
      cmp -s output.txt "$pages/before.txt" ||
        { cat output.txt; echo; fail "$name changes output.txt, above, where fem1d refuses the edit"; }
      echo "$message" >"$pages/experiments/$n.txt"
    fi
    echo "it shows:" && cat "$pages/experiments/$n.txt" && echo
    # What it showed must come from its edit: the command must build fem1d anew, a fem1d
    # whose bytes differ from the one before it (an earlier experiment's, or the shipped
    # one), whatever the files' times; and that fem1d, run apart, must print and save
    # the same, or refuse in the same words.
    ! cmp -s build/fem1d "$pages/fem1d.before" ||
      fail "$name's command runs a fem1d that it did not build from its edit: make it build first, as in:" \
        "sed -i.orig ... main.cpp && cmake --build --preset default && build/fem1d"
    fresh=$pages/fresh
    rm -rf "$fresh" && mkdir "$fresh" && cp "$pages/before.txt" "$fresh/output.txt"
    fresh_status=0
    (cd "$fresh" && "$tree/build/fem1d") >"$fresh/stdout" 2>"$fresh/stderr" || fresh_status=$?
    if [ $status = 0 ]; then
      [ $fresh_status = 0 ] && cmp -s "$fresh/output.txt" output.txt && [[ $(cat "$pages/run.log") == *"$(cat "$fresh/stdout")" ]]
    else
      [ $fresh_status != 0 ] && [ "$(tail -n 1 "$fresh/stderr")" = "$message" ]
    fi || {
      printf 'the fem1d that the command built, run apart, exits with %s and saves\n%s\n' \
        "$fresh_status" "$(cat "$fresh/output.txt")"
      [ ! -s "$fresh/stderr" ] || { echo "and ends standard error with"; tail -n 1 "$fresh/stderr"; }
      fail "$name's command does not show what the fem1d that it built prints: make it build, then run" \
        "fem1d, as in: sed -i.orig ... main.cpp && cmake --build --preset default && build/fem1d"
    }
    # An experiment that fem1d runs changes its solution.
    if [ $status = 0 ] && cmp -s output.txt "$pages/shipped.txt"; then
      fail "$name saves the shipped program's solution: its command changes nothing that fem1d computes;" \
        "make its sed edit code that changes the system or its solution"
    fi
    # The committed README's experiment of the same heading, if it has one yet.
    shown=
    title=$(readme experiment-title "$n")
    committed=$(FEM1D_README=$src/README.md readme experiments 2>/dev/null) || committed=0
    for k in $(seq "$committed"); do
      if [ "$(FEM1D_README=$src/README.md readme experiment-title "$k")" = "$title" ]; then
        shown=$(FEM1D_README=$src/README.md readme experiment-output "$k" 2>/dev/null) || shown=
      fi
    done
    if [ $status = 0 ] && [[ $shown == "fem1d: "* ]]; then
      fail "$name's command succeeds, and the README shows fem1d refusing it"
    elif [ $status != 0 ] && [ -n "$shown" ] && [ "$shown" != "$(cat "$pages/experiments/$n.txt")" ]; then
      printf 'the README shows\n%s\n' "$shown"
      fail "$name ends standard error with another message than the README shows: make the pages again"
    fi
    if [ "$(cat "$pages/shown.txt")" != yes ] && [ -n "$shown" ] && [ $status = 0 ] &&
      ! agree "$shown" "$(cat output.txt)"; then
      printf 'the README shows\n%s\n' "$shown"
      fail "$name saves another solution than the README shows, beyond its tolerance: make the pages again"
    fi
    trap - EXIT
    bash -c "$undo" || true
    cmp -s main.cpp "$src/main.cpp" || fail "the restore command, $undo, does not give back main.cpp"
    [ main.cpp -nt build/fem1d ] ||
      fail "after the restore command, $undo, main.cpp is older than build/fem1d, so the next" \
        "build compiles nothing and keeps $name's fem1d: the restore must leave main.cpp newer"
    ;;
  after)
    first=$(readme build-command)
    run_command "$first"
    cmp -s "$tree/output.txt" "$pages/shipped.txt" || {
      printf 'it saves\n%s\nand the shipped fem1d\n%s\n' "$(cat "$tree/output.txt")" "$(cat "$pages/shipped.txt")"
      fail "after the experiments, the first command does not save the shipped solution: the restore command must give back main.cpp"
    }
    echo "after every experiment and its restore, the first command prints the shipped output again"
    ;;
  *) echo "experiment_test.sh: no step $step" >&2; exit 2 ;;
esac
