#!/usr/bin/env bash
# Plays a whole game by keys with Orca listening (scripts/orca-deal.sh), prints
# what Orca said, then the words of each deal (from one "Shuffling..." to the
# next) and the time they take to hear at 180 words a minute. Takes a few minutes;
# VENNICK_ORCA_BRIEF=1 plays it with Brief announcements on.
#
#   scripts/orca-game.sh [path/to/vennick [log]]   (default build/check/vennick)
set -euo pipefail
cd "$(dirname "$0")/.."
said=$(mktemp)
trap 'rm -f "$said"' EXIT
VENNICK_ORCA_GAME=1 bash scripts/orca-deal.sh "$@" | tee "$said"
awk '/Shuffling/ { deal++ } deal { words[deal] += NF }
     END { for (d = 1; d <= deal; d++) { total += words[d]; printf "deal %d: %d words, %d s\n", d, words[d], words[d] * 60 / 180 }
           if (deal) printf "mean: %d words, %d s a deal over %d deals\n", total / deal, total * 60 / 180 / deal, deal }' "$said"
