#!/usr/bin/env bash
# Measures what a run of fem1d costs as a process, against the limit: a static C++
# program that writes the very same bytes to standard output and output.txt through
# the same streams and computes nothing.
#
#   bench/run.sh [FOLDER]    builds and measures in FOLDER, by default build-bench/
#
# The gate counts the instructions that a run executes under valgrind's callgrind,
# which are the same on every run of the same binary in the same environment, however
# loaded the machine is. Exits 1 when the default static build executes more than
# `bound` instructions beyond the limit's, when its median peak resident memory is more
# than `memory_bound` times the limit's, or when its fastest runs take more than
# `wall_bound` times the limit's wall time. That bound is loose, for a shared and loaded
# machine: it catches a stall, a wait that executes no instructions. Also reports the
# same figures for a dynamic build.
# CONTRIBUTING.md's Benchmark section gives the figures measured, and why each bound
# is what it is.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/deps.sh" hyperfine time valgrind
# GNU time's -f, for the peak memory; a shell's own time keyword has none.
/usr/bin/time -f %M true >/dev/null 2>&1 ||
  { echo "bench/run.sh: needs GNU time as /usr/bin/time (Debian: apt-get install time)" >&2; exit 1; }

bound=360000 # instructions beyond the limit's
memory_bound=1.3
wall_bound=3

builds=$(realpath -m "${1:-$top/build-bench}")
cmake -S "$top/bench" -B "$builds/static" >/dev/null
cmake -S "$top" -B "$builds/dynamic" -DFEM1D_STATIC=OFF >/dev/null
cmake --build "$builds/static" >/dev/null
cmake --build "$builds/dynamic" >/dev/null

# All three run from one scratch directory in the build tree, where each writes its
# output.txt; a /tmp mounted noexec would not run them.
work=$(mktemp -d "$builds/run.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$builds/static/limit" limit
cp "$builds/static/fem1d/fem1d" fem1d
cp "$builds/dynamic/fem1d" fem1d-dynamic
./fem1d >fem1d.out
mv output.txt fem1d.txt
./limit >limit.out
cmp limit.out fem1d.out
cmp output.txt fem1d.txt

declare -A program=([limit]=./limit [static]=./fem1d [dynamic]=./fem1d-dynamic)
names=(limit static dynamic)

# Instructions per run under callgrind, three runs of each: the median counts, and the
# three show whether they repeat. Each line: name, median, the three counts.
echo "callgrind: instructions executed in each of 3 runs of each program"
for name in "${names[@]}"; do
  counts=()
  for _ in 1 2 3; do
    valgrind --tool=callgrind --callgrind-out-file=/dev/null --log-file=callgrind.log \
      "${program[$name]}" >/dev/null || { cat callgrind.log >&2; exit 1; }
    count=$(sed -n 's/^==[0-9]*== Collected : \([0-9]*\)$/\1/p' callgrind.log)
    [ -n "$count" ] || { cat callgrind.log >&2; echo "bench/run.sh: callgrind gave no count" >&2; exit 1; }
    counts+=("$count")
  done
  echo "$name $(printf '%s\n' "${counts[@]}" | sort -n | sed -n 2p) ${counts[*]}"
done >instructions.txt

# The machine's load drifts over seconds, so the three take turns: one hyperfine run
# that lists them over and over, in short blocks. hyperfine discards standard output.
rounds=5
turns=()
for _ in $(seq "$rounds"); do
  for name in "${names[@]}"; do turns+=(-n "$name" "${program[$name]}"); done
done
echo "hyperfine: $rounds rounds of 100 runs of each program, taking turns"
hyperfine -N --style none --warmup 10 --runs 100 --export-csv times.csv "${turns[@]}" \
  2>hyperfine.log || { cat hyperfine.log >&2; exit 1; }

# Wall time against the limit's: in each round, a program's fastest run over the
# limit's. A loaded machine only adds time, and slows the median run of each far more
# than the fastest, so a stall stands out against the fastest runs: each line, a
# program and one round's ratio, sorted.
awk -F, 'NR > 1 { round[$1]++; fastest[$1, round[$1]] = $7 }
  END { for (key in fastest) { split(key, k, SUBSEP); print k[1], fastest[key] / fastest["limit", k[2]] } }' \
  times.csv | sort -k1,1 -k2,2g >walls.txt

# Peak resident set size in KiB, also taking turns; the median of each is used.
for _ in $(seq 21); do
  for name in "${names[@]}"; do
    echo "$name $(/usr/bin/time -f %M "${program[$name]}" 2>&1 >/dev/null)"
  done
done >memory.txt

# Per program: its instructions, its wall time against the limit's (the median of the
# rounds' ratios of fastest runs, and the least and greatest of them), the mean and
# spread of all its runs over the rounds, and its median memory.
sort -k1,1 -k2,2n memory.txt | awk -F'[, ]' -v bound="$bound" -v memory_bound="$memory_bound" \
  -v wall_bound="$wall_bound" '
  FNR == 1 { file++ }
  file == 1 { instructions[$1] = $2; runs[$1] = $3 " " $4 " " $5; next }
  file == 2 { n[$1]++; sum[$1] += $2; squares[$1] += $3 ^ 2 + $2 ^ 2; next }
  file == 3 { walls[$1, ++rounds[$1]] = $2; next }
  { kib[$1, ++count[$1]] = $2 }
  END {
    split("limit static dynamic", order, " ")
    printf "\n%-8s %27s %13s\n", "build", "instructions in 3 runs", "beyond limit"
    for (i = 1; i <= 3; i++) {
      c = order[i]
      printf "%-8s %27s %13d\n", c, runs[c], instructions[c] - instructions["limit"]
    }
    printf "\n%-8s %10s %13s %18s %9s %13s\n", "build", "wall/limit", "in rounds", "mean ± sd (ms)", "peak KiB", "memory/limit"
    for (i = 1; i <= 3; i++) {
      c = order[i]
      mean[c] = sum[c] / n[c]
      sd[c] = sqrt(squares[c] / n[c] - mean[c] ^ 2)
      median[c] = kib[c, int((count[c] + 1) / 2)]
      wall[c] = walls[c, int((rounds[c] + 1) / 2)]
    }
    for (i = 1; i <= 3; i++) {
      c = order[i]
      printf "%-8s %10.3f %6.3f-%-6.3f %10.3f ± %5.3f %9d %13.3f\n", c, wall[c], walls[c, 1],
             walls[c, rounds[c]], mean[c] * 1000, sd[c] * 1000, median[c], median[c] / median["limit"]
    }
    beyond = instructions["static"] - instructions["limit"]
    memory = median["static"] / median["limit"]
    verdict = sprintf("the default (static) build executes %d instructions beyond the limit (bound %d), uses %.3f x its peak memory (bound %s) and takes %.3f x its wall time in its fastest runs (bound %s)",
                      beyond, bound, memory, memory_bound, wall["static"], wall_bound)
    over = ""
    if (beyond > bound) over = over ", instructions"
    if (memory > memory_bound) over = over ", peak memory"
    if (wall["static"] > wall_bound) over = over ", wall time"
    if (over != "") {
      print "\nFAIL (" substr(over, 3) " beyond the bound): " verdict
      if (wall["static"] > wall_bound && beyond <= bound)
        print "fem1d waits for something that the limit does not: it executes no more instructions, yet takes longer"
      exit 1
    }
    print "\nOK: " verdict
  }' instructions.txt <(tail -n +2 times.csv) walls.txt -
