#!/usr/bin/env bash
# The start of `scripts/play` once its build is up to date, against the program alone: what the
# package check, the build check and the script itself add before the game's first frame.
#   scripts/bench play_start [--runs N]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

runs=10
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=${2:?--runs needs a number}; shift 2 ;;
    *) echo "usage: scripts/bench play_start [--runs N]" >&2; exit 2 ;;
  esac
done

# The first start builds whatever is missing, so that the timed ones find the build up to date.
if ! out=$("$root/scripts/play" --headless --frames 1 2>&1); then
  printf '%s\n' "$out" >&2
  exit 1
fi

csv=$(mktemp)
trap 'rm -f "$csv"' EXIT
hyperfine --shell=none --warmup 2 --runs "$runs" --export-csv "$csv" \
  --command-name "scripts/play" "'$root/scripts/play' --headless --frames 1" \
  --command-name "the program alone" "'$root/build/release/vondrel' --headless --frames 1"
awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "median") col = i; next }
  NR == 2 { play = $col } NR == 3 { alone = $col }
  END { printf "median start to the first frame: scripts/play %.2f s, the program alone %.2f s, " \
          "difference %.2f s\n", play, alone, play - alone }' "$csv"
