#!/usr/bin/env bash
# Frame times of two builds compared in pairs: each benchmark runs in the other build right
# after this one, the older first, round after round, so that a busy minute on a shared
# machine hits both of a pair alike. Prints, per benchmark, each build's median frame in ms as
# min / median / max over the rounds, and the same for the ratio new / old of each pair.
#   tests/bench/frame_pairs.sh OLD_KELVANE_BENCH NEW_KELVANE_BENCH ROUNDS REGEX...
# A REGEX names benchmarks as --benchmark_filter does, for example 'title_menu' or
# 'backdrop_with_effect/-1/'; each is run on its own.
set -euo pipefail
if [ $# -lt 4 ]; then
  echo "usage: $0 OLD_KELVANE_BENCH NEW_KELVANE_BENCH ROUNDS REGEX..." >&2
  exit 2
fi
old="$1" new="$2" rounds="$3"
shift 3
for bench in "$old" "$new"; do [ -x "$bench" ] || { echo "not a program: $bench" >&2; exit 2; }; done
medians="$(mktemp)"
trap 'rm -f "$medians"' EXIT
for round in $(seq "$rounds"); do
  for filter in "$@"; do
    for which in old new; do
      bench="$old"
      [ "$which" = new ] && bench="$new"
      "$bench" --benchmark_filter="$filter" 2>/dev/null |
        awk -v round="$round" -v which="$which" \
          'match($0, /median_ms=[0-9.]+/) { print $1, round, which, substr($0, RSTART + 10, RLENGTH - 10) }' >>"$medians"
    done
  done
done
echo "uptime: $(uptime)"
printf '%-44s %-23s %-23s %s\n' "" "old min/median/max" "new min/median/max" "new / old"
# Per benchmark: the three columns of values, each sorted, as min / median / max.
awk '
  function spread(list,   n, v, i, j, t) {
    n = split(list, v, " ")
    for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] + 0 > v[j] + 0; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    return sprintf("%.3f/%.3f/%.3f", v[1], n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2, v[n])
  }
  { value[$1, $2, $3] = $4; if (!($1 in seen)) { seen[$1] = 1; order[++names] = $1 } rounds[$1, $2] = 1 }
  END {
    for (k = 1; k <= names; k++) {
      name = order[k]; olds = news = ratios = ""
      for (key in rounds) {
        split(key, part, SUBSEP)
        if (part[1] != name || !((name, part[2], "old") in value) || !((name, part[2], "new") in value)) continue
        o = value[name, part[2], "old"]; n = value[name, part[2], "new"]
        olds = olds " " o; news = news " " n; ratios = ratios " " (n / o)
      }
      printf "%-44s %-23s %-23s %s\n", name, spread(olds), spread(news), spread(ratios)
    }
  }' "$medians"
