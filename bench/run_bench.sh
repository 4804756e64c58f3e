#!/usr/bin/env bash
# Times the built tolvane end to end against the plain printf("%g")
# implementation, interleaved run by run so that both see the same machine,
# and reports questions per second, nanoseconds per question, the ratios and
# peak memory. With --proof it then runs the proof of every question and
# reports its count and time.
#
# Usage: bench/run_bench.sh [BUILD_DIR] [QUESTIONS] [ROUNDS] [SHORT_RUNS]
#                           [--proof]
set -euo pipefail

proof=false
args=()
for arg in "$@"; do
  if [[ $arg == --proof ]]; then proof=true; else args+=("$arg"); fi
done
build=${args[0]:-build}
questions=${args[1]:-300000}
rounds=${args[2]:-9}
short_runs=${args[3]:-300}
program=$build/tolvane
plain=$build/bench/plain_printf_tolvane
for binary in "$program" "$plain"; do
  [[ -x $binary ]] || { echo "missing $binary: build first" >&2; exit 1; }
done

inputs=$(mktemp -d)
trap 'rm -rf "$inputs"' EXIT
echo "$questions" >"$inputs/large"
echo 5 >"$inputs/short"

# Seconds, to the microsecond, that one run of a program takes with the
# given input.
seconds() {
  local start=$EPOCHREALTIME
  "$1" <"$2" >/dev/null
  local end=$EPOCHREALTIME
  echo "$start $end" | awk '{ printf "%.6f\n", $2 - $1 }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

large_program=() large_plain=() short_program=() short_plain=()
for ((round = 0; round < rounds; round++)); do
  large_program+=("$(seconds "$program" "$inputs/large")")
  large_plain+=("$(seconds "$plain" "$inputs/large")")
done
for ((run = 0; run < short_runs; run++)); do
  short_program+=("$(seconds "$program" "$inputs/short")")
  short_plain+=("$(seconds "$plain" "$inputs/short")")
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
  printf "medians of %d interleaved runs of %d questions, and of %d of five\n", r, n, s
  printf "%d questions into /dev/null: tolvane %.4f s (%.0f questions/s, %.0f ns per question), plain printf %.3f s (%.0f questions/s, %.0f ns per question), ratio %.3f\n", n, lp, n / lp, lp * 1e9 / n, lq, n / lq, lq * 1e9 / n, lp / lq
  printf "five-question run: tolvane %.3f ms, plain printf %.3f ms, ratio %.3f\n", sp * 1000, sq * 1000, sp / sq
  printf "peak resident memory: %d KiB for %d questions, %d KiB for five\n", ml, n, ms
}'

if $proof; then
  "$build/proof/tolvane_proof"
fi
