#!/usr/bin/env bash
# Measures what a run of fem1d costs as a process, against the limit: a static C++
# program that writes the very same bytes to standard output and output.txt through
# the same streams and computes nothing. Reports wall time (hyperfine, one paired run)
# and peak resident memory of the default static build and of a dynamic build, each
# as a ratio to the limit. Exits 1 when the default build is more than 1.10 times the
# limit's wall time or 1.3 times its memory. Ratios, not times: the machine is noisy.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/deps.sh" hyperfine time
# GNU time's -f, for the peak memory; a shell's own time keyword has none.
/usr/bin/time -f %M true >/dev/null 2>&1 ||
  { echo "bench/run.sh: needs GNU time as /usr/bin/time (Debian: apt-get install time)" >&2; exit 1; }

builds=$top/build-bench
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

# The machine's load drifts over seconds, so the three take turns: one hyperfine run
# that lists them over and over, in short blocks. hyperfine discards standard output.
rounds=20
turns=()
for _ in $(seq "$rounds"); do
  for name in "${names[@]}"; do turns+=(-n "$name" "${program[$name]}"); done
done
echo "hyperfine: $rounds rounds of 100 runs of each program, taking turns"
hyperfine -N --style none --warmup 10 --runs 100 --export-csv times.csv "${turns[@]}" \
  2>hyperfine.log || { cat hyperfine.log >&2; exit 1; }

# Peak resident set size in KiB, also taking turns; the median of each is used.
for _ in $(seq 21); do
  for name in "${names[@]}"; do
    echo "$name $(/usr/bin/time -f %M "${program[$name]}" 2>&1 >/dev/null)"
  done
done >memory.txt

# Per program: mean and spread of all its runs over the rounds, and median memory.
sort -k1,1 -k2,2n memory.txt | awk -F'[, ]' '
  FNR == NR { n[$1]++; sum[$1] += $2; squares[$1] += $3 ^ 2 + $2 ^ 2; next }
  { kib[$1, ++count[$1]] = $2 }
  END {
    printf "\n%-8s %16s %18s %9s %13s\n", "build", "wall/limit", "mean ± sd (ms)", "peak KiB", "memory/limit"
    split("limit static dynamic", order, " ")
    for (i = 1; i <= 3; i++) {
      c = order[i]
      mean[c] = sum[c] / n[c]
      sd[c] = sqrt(squares[c] / n[c] - mean[c] ^ 2)
      median[c] = kib[c, int((count[c] + 1) / 2)]
    }
    for (i = 1; i <= 3; i++) {
      c = order[i]
      # The spread of a ratio of means, as hyperfine itself reports it.
      ratio = mean[c] / mean["limit"]
      spread = ratio * sqrt((sd[c] / mean[c]) ^ 2 + (sd["limit"] / mean["limit"]) ^ 2)
      printf "%-8s %9.3f ± %4.2f %10.3f ± %5.3f %9d %13.3f\n", c, ratio, spread,
             mean[c] * 1000, sd[c] * 1000, median[c], median[c] / median["limit"]
    }
    if (mean["static"] / mean["limit"] > 1.10 || median["static"] / median["limit"] > 1.3) {
      print "\nFAIL: the default (static) build is above 1.10 x the limit in wall time or 1.3 x in memory"
      exit 1
    }
    print "\nOK: the default (static) build is within 1.10 x the limit in wall time and 1.3 x in memory"
  }' <(tail -n +2 times.csv) -
