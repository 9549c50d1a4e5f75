#!/bin/sh
# Plays every level for seeds 1-3 with each of two binaries, each run in a
# fresh data folder, and diffs the run reports: a change that must not move
# a result shows none.  bench/same_reports.sh OLD NEW [LEVELS] [SEEDS]
old=$1 new=$2
levels=${3:-"1 2 3 4 5 6 7 8 9 10 11 12 13"}
seeds=${4:-"1 2 3"}
work=$(mktemp -d)
status=0
for l in $levels; do
    for s in $seeds; do
        for b in old new; do
            eval bin=\$$b
            mkdir -p "$work/$b-$l-$s"
            if [ "${WARM:-0}" = 1 ]; then
                "$bin" --headless --scene Gameplay --level "$l" --autoplay --seed "$s" \
                    --data-dir "$work/$b-$l-$s" --report "$work/$b-$l-$s.json" > /dev/null 2>&1
                rm -f "$work/$b-$l-$s"/progress.db*
            fi
            "$bin" --headless --scene Gameplay --level "$l" --autoplay --seed "$s" \
                --data-dir "$work/$b-$l-$s" --report "$work/$b-$l-$s.json" > /dev/null 2>&1 || echo "level $l seed $s: $b exited $?"
        done
        if cmp -s "$work/old-$l-$s.json" "$work/new-$l-$s.json"; then
            echo "level $l seed $s: same ($(grep -o '"result": "[a-z]*"' "$work/new-$l-$s.json"))"
        else
            echo "level $l seed $s: DIFFERENT"; diff "$work/old-$l-$s.json" "$work/new-$l-$s.json"; status=1
        fi
    done
done
rm -rf "$work"
exit $status
