#!/usr/bin/env bash
# Times the built tolvane end to end against the plain printf("%g")
# implementation, interleaved in one run so that both see the same machine,
# and reports questions per second, the ratios and peak memory.
#
# Usage: bench/run_bench.sh [BUILD_DIR] [QUESTIONS] [ROUNDS] [SHORT_RUNS]
set -euo pipefail

build=${1:-build}
questions=${2:-300000}
rounds=${3:-7}
short_runs=${4:-300}
program=$build/tolvane
plain=$build/bench/plain_printf_tolvane
for binary in "$program" "$plain"; do
  [[ -x $binary ]] || { echo "missing $binary: build first" >&2; exit 1; }
done

inputs=$(mktemp -d)
trap 'rm -rf "$inputs"' EXIT
echo "$questions" >"$inputs/large"
echo 5 >"$inputs/short"

# Seconds, to the microsecond, that one command line takes.
seconds() {
  local start=$EPOCHREALTIME
  "$@"
  local end=$EPOCHREALTIME
  echo "$start $end" | awk '{ printf "%.6f\n", $2 - $1 }'
}
large_run() { "$1" <"$inputs/large" >/dev/null; }
short_runs() {
  local i
  for ((i = 0; i < short_runs; i++)); do "$1" <"$inputs/short" >/dev/null; done
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

large_program=() large_plain=() short_program=() short_plain=()
for ((round = 0; round < rounds; round++)); do
  large_program+=("$(seconds large_run "$program")")
  large_plain+=("$(seconds large_run "$plain")")
  short_program+=("$(seconds short_runs "$program")")
  short_plain+=("$(seconds short_runs "$plain")")
done

lp=$(printf '%s\n' "${large_program[@]}" | median)
lq=$(printf '%s\n' "${large_plain[@]}" | median)
sp=$(printf '%s\n' "${short_program[@]}" | median)
sq=$(printf '%s\n' "${short_plain[@]}" | median)
peak_large=$(/usr/bin/time -f %M "$program" <"$inputs/large" 2>&1 >/dev/null | tail -n 1)
peak_short=$(/usr/bin/time -f %M "$program" <"$inputs/short" 2>&1 >/dev/null | tail -n 1)

awk -v n="$questions" -v r="$rounds" -v s="$short_runs" \
    -v lp="$lp" -v lq="$lq" -v sp="$sp" -v sq="$sq" \
    -v ml="$peak_large" -v ms="$peak_short" 'BEGIN {
  printf "medians of %d interleaved rounds\n", r
  printf "%d questions into /dev/null: tolvane %.3f s (%.0f questions/s), plain printf %.3f s (%.0f questions/s), ratio %.3f\n", n, lp, n / lp, lq, n / lq, lp / lq
  printf "five-question run, mean of %d: tolvane %.3f ms, plain printf %.3f ms, ratio %.3f\n", s, sp * 1000 / s, sq * 1000 / s, sp / sq
  printf "peak resident memory: %d KiB for %d questions, %d KiB for five\n", ml, n, ms
}'
