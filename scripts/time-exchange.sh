#!/usr/bin/env bash
# Whole-process timings of the exchange formats: a million triples (or N)
# of 15-character IRIs as N-Triples (about 50 MB), imported into a database
# and exported again by norek, beside serd's serdi and raptor's rapper doing
# the same parse and write, and the literal import of the same triples as
# tab-separated text. Prints CPU seconds (user + system) and peak memory;
# opening the database alone is timed too, as the share of the export that
# is the store's.
#
# usage: [RUNS=K] scripts/time-exchange.sh [N]   (norek from build/release,
# or NOREK=path)
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-1000000}
norek=${NOREK:-build/release/cli/norek}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$n" "$work" <<'PY'
import sys
n, work = int(sys.argv[1]), sys.argv[2]
digits = "abcdefghijklmnopqrstuvwxyz0123456789"
def iri(v):
    s = "http://x.y/"
    for _ in range(4):
        s += digits[v % 36]
        v //= 36
    return s
seed = 12345
with open(work + "/x.nt", "w") as nt, open(work + "/x.txt", "w") as tsv:
    for i in range(n):
        seed = (seed * 1103515245 + 12345) % 2**32
        s, p, o = iri(seed >> 8), iri(i % 100), iri(((seed >> 4) * 7) % 2**32)
        nt.write("<%s> <%s> <%s> .\n" % (s, p, o))
        tsv.write("<%s>\t<%s>\t<%s>\n" % (p, s, o))
PY
echo "$(wc -l < "$work/x.nt") triples, $(du -m "$work/x.nt" | cut -f1) MB of N-Triples"

# Each command runs RUNS times (default 1); the least CPU time and the
# largest peak are printed, as others' load only ever adds to them.
runs=${RUNS:-1}
run() {  # label, command...
  local label=$1 best="" peak=0
  shift
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -f "%U %S %M" -o "$work/time" "$@" > /dev/null 2> "$work/err" || {
      cat "$work/err"
      return 1
    }
    read -r user sys rss < "$work/time"
    cpu=$(echo "$user + $sys" | bc)
    if [ -z "$best" ] || [ "$(echo "$cpu < $best" | bc)" = 1 ]; then best=$cpu; fi
    if [ "$rss" -gt "$peak" ]; then peak=$rss; fi
  done
  printf '%-44s %6.2f s CPU %8d KB peak\n' "$label" "$best" "$peak"
}

cd "$work"
run "serdi -i ntriples -o ntriples x.nt" serdi -i ntriples -o ntriples x.nt
if command -v rapper > /dev/null; then
  run "rapper -i ntriples -o ntriples x.nt" rapper -q -i ntriples -o ntriples x.nt
fi
norek=$(cd "$OLDPWD" && realpath "$norek")
run "norek --import x.nt --save x.ndb" "$norek" -q --log /dev/null --import x.nt --save x.ndb
run "norek --import x.txt --save t.ndb (text)" "$norek" -q --log /dev/null --import x.txt --save t.ndb
run "norek x.ndb (open only, part of export)" "$norek" -q --log /dev/null x.ndb
run "norek x.ndb --export y.nt" "$norek" -q --log /dev/null x.ndb --export y.nt
run "norek x.ndb --export y.csv" "$norek" -q --log /dev/null x.ndb --export y.csv
cmp <(sort x.nt) <(sort y.nt) && echo "y.nt holds the triples of x.nt"
