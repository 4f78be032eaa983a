#!/usr/bin/env bash
# Times `quorvel-office-cli init --demo` into a new SQLite store, best of RUNS runs, with the
# bytes the process wrote (write-ahead log and journal included) and the size of the store.
#   bench/init/bench_init.sh [ITEMS=100000] [RUNS=3] [CLI=build/quorvel-office-cli]
set -euo pipefail
items="${1:-100000}"
runs="${2:-3}"
cli="${3:-$(dirname "$0")/../../build/quorvel-office-cli}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

best=""
for run in $(seq "$runs"); do
    rm -rf "$work/home"
    start=$(date +%s.%N)
    printf 'bench\n' | "$cli" init --home "$work/home" --demo --items "$items" \
        --admin-password-stdin >/dev/null &
    pid=$!
    written=0
    while kill -0 "$pid" 2>/dev/null; do
        written=$(awk '/^write_bytes/ {print $2}' "/proc/$pid/io" 2>/dev/null || echo "$written")
        sleep 0.2
    done
    wait "$pid"
    seconds=$(echo "$(date +%s.%N) - $start" | bc)
    store=$(du -sb "$work/home/Data" | cut -f1)
    printf 'run %d: %.2f s, about %d MB written, store %d MB\n' "$run" "$seconds" \
        $((written / 1000000)) $((store / 1000000))
    if [[ -z "$best" ]] || (($(echo "$seconds < $best" | bc))); then best=$seconds; fi
done
printf 'best of %d at %d items: %.2f s\n' "$runs" "$items" "$best"
