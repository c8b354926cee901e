#!/usr/bin/env bash
# Times whole `norek` runs of composition, union, intersection and difference
# on a data set of N triples: two relations `a` and `b` of N/2 distinct
# random pairs each over N/10 words (the decimal numbers below N/10), made
# from a fixed seed, so every run of the script sees the same data.
#
#   scripts/time-operators.sh [N] [NOREK]
#
# N defaults to 1000000. NOREK is the program to time; by default an
# optimised build is made in build/timing. The data set, the database and
# the outputs go to build/timing/N<N>. For each operator the script prints
# the CPU time (user + system), the wall time, the peak resident memory, the
# number of result pairs and the peak memory per result pair, each the run
# of median CPU time among RUNS runs (default 3); first it times the literal
# import of the data set itself (its "pairs" are the triples read), with the
# stores growing as they fill, the same import followed by a save, and the
# opening of the saved database alone. When sqlite3
# is installed the same queries run on the same data side by side (one
# table per relation, a large page cache, results to /dev/null), and the
# composition also as a join of one indexed table of all triples
# ("compose-i"). SQLITE=0 leaves the sqlite3 side out, for repeated runs
# of norek alone.
set -euo pipefail
cd "$(dirname "$0")/.."

n=${1:-1000000}
norek=${2:-}
if [ -z "$norek" ]; then
  cmake -S . -B build/timing -DCMAKE_BUILD_TYPE=Release -DNOREK_GUI=OFF -DNOREK_BENCH=OFF \
    >/dev/null
  cmake --build build/timing --target norek -j2 >/dev/null
  norek=$PWD/build/timing/cli/norek
fi
norek=$(realpath "$norek")

dir=build/timing/N$n
mkdir -p "$dir"
cd "$dir"

# Park-Miller generator: exact in awk's floating point, the same everywhere.
if [ ! -f facts.txt ]; then
  awk -v n="$n" 'BEGIN {
    x = 20261216; words = int(n / 10); half = int(n / 2)
    for (rel = 0; rel < 2; rel++) {
      name = rel == 0 ? "a" : "b"; made = 0; delete seen
      while (made < half) {
        x = (x * 16807) % 2147483647; l = x % words
        x = (x * 16807) % 2147483647; r = x % words
        key = l " " r
        if (!(key in seen)) { seen[key] = 1; made++; print name "\t" l "\t" r }
      }
    }
  }' >facts.txt
fi

capacities=(--vocab-capacity $((n + 1000)) --ternary-capacity $((n + 1000)))
if [ ! -f facts.ndb ]; then
  "$norek" -q --log import.log "${capacities[@]}" --import facts.txt --save facts.ndb
fi

# Runs "$@" RUNS times under /usr/bin/time -v with standard output to $out;
# prints "cpu_s wall_s peak_kB" of the run of median CPU time.
runs=${RUNS:-3}
measure() {
  local out=$1 k
  shift
  for ((k = 0; k < runs; k++)); do
    /usr/bin/time -v -o time.txt "$@" >"$out"
    awk -F': ' '
      /User time/ { user = $2 } /System time/ { sys = $2 }
      /Maximum resident/ { rss = $2 }
      /Elapsed \(wall clock\)/ { k = split($2, p, ":"); wall = 0
        for (i = 1; i <= k; i++) wall = wall * 60 + p[i] }
      END { printf "%.2f %.2f %d\n", user + sys, wall, rss }' time.txt
  done | sort -n | sed -n "$(((runs + 1) / 2))p"
}

report() {
  local who=$1 op=$2 figures=$3 pairs=$4
  read -r cpu wall rss <<<"$figures"
  awk -v who="$who" -v op="$op" -v cpu="$cpu" -v wall="$wall" -v rss="$rss" -v pairs="$pairs" '
    BEGIN { printf "%-7s %-11s cpu %7.2f s  wall %7.2f s  peak %8.1f MB  pairs %9d  %6.1f B/pair\n",
      who, op, cpu, wall, rss / 1024, pairs, (pairs > 0 ? rss * 1024 / pairs : 0) }'
}

triples=$(grep -c . facts.txt)
echo "N=$n, $triples triples, program $norek"
figures=$(measure result.txt "$norek" -q --log run.log --import facts.txt)
report norek import "$figures" "$triples"
figures=$(measure result.txt "$norek" -q --log run.log "${capacities[@]}" --import facts.txt \
  --save imported.ndb)
report norek import+save "$figures" "$triples"
rm -f imported.ndb
figures=$(measure result.txt "$norek" -q --log run.log "${capacities[@]}" facts.ndb </dev/null)
report norek open "$figures" "$triples"
names=(compose union intersect differ)
norek_ops=("a * b" "a | b" "a & b" "a - b")
for i in "${!names[@]}"; do
  figures=$(measure result.txt "$norek" -q --log run.log "${capacities[@]}" facts.ndb \
    -e "${norek_ops[$i]}")
  report norek "${names[$i]}" "$figures" "$(wc -l <result.txt)"
done
rm -f result.txt

[ "${SQLITE:-1}" != 0 ] && command -v sqlite3 >/dev/null || exit 0
if [ ! -f facts.sqlite ]; then
  sqlite3 facts.sqlite <<'EOF'
CREATE TABLE facts(rel TEXT, l TEXT, r TEXT);
.mode tabs
.import facts.txt facts
CREATE TABLE a AS SELECT l, r FROM facts WHERE rel = 'a';
CREATE TABLE b AS SELECT l, r FROM facts WHERE rel = 'b';
DROP TABLE facts;
VACUUM;
EOF
fi
figures=$(measure result.txt sqlite3 :memory: "CREATE TABLE facts(rel TEXT, l TEXT, r TEXT);" \
  ".mode tabs" ".import facts.txt facts")
report sqlite3 import "$figures" "$triples"
sql_ops=(
  "SELECT DISTINCT a.l, b.r FROM a JOIN b ON a.r = b.l ORDER BY 1, 2;"
  "SELECT l, r FROM a UNION SELECT l, r FROM b ORDER BY 1, 2;"
  "SELECT l, r FROM a INTERSECT SELECT l, r FROM b;"
  "SELECT l, r FROM a EXCEPT SELECT l, r FROM b;")
for i in "${!names[@]}"; do
  figures=$(measure result.txt sqlite3 -cmd "PRAGMA cache_size=-2000000;" facts.sqlite \
    "${sql_ops[$i]}")
  report sqlite3 "${names[$i]}" "$figures" "$(wc -l <result.txt)"
done
# The composition once more on one table of all triples with a covering
# index on (relation, left, right), the tuned form of the join.
if [ ! -f facts-indexed.sqlite ]; then
  sqlite3 facts-indexed.sqlite <<'EOF'
CREATE TABLE t(r TEXT, l TEXT, x TEXT);
.mode tabs
.import facts.txt t
CREATE INDEX t_rlx ON t(r, l, x);
VACUUM;
ANALYZE;
EOF
fi
figures=$(measure result.txt sqlite3 -cmd "PRAGMA cache_size=-2000000;" facts-indexed.sqlite \
  "SELECT DISTINCT p.l, q.x FROM t p JOIN t q ON p.x = q.l WHERE p.r = 'a' AND q.r = 'b';")
report sqlite3 compose-i "$figures" "$(wc -l <result.txt)"
rm -f result.txt
