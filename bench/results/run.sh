#!/bin/sh
# Results of 99 crews x 37 points, scoring included, as whole processes:
# the route results of RED to PDF; the individual, landing (two landings a
# route) and team results over four routes; and the largest list written as
# CSV and HTML (each against building the same list without writing it);
# and every list published into one folder.
# Usage: bench/results/run.sh BUILD_DIR
set -e
build=${1:-build}
here=$(dirname "$0")
work=$(mktemp -d)
"$build/bench-bin/make_results_bench" "$work"
cli=$(cd "$build/bin" && pwd)/rallydesk-cli
fresh="rm -rf '$work/run' && cp -r '$work/Bench' '$work/run'"
# Each run scores a fresh copy, so the route files are written every time;
# the copy alone is timed too.
echo "copy the competition:"
"$here/../median.sh" 11 sh -c "$fresh"
echo "copy, score RED and print its route results to PDF:"
"$here/../median.sh" 11 sh -c "$fresh && '$cli' results route '$work/run' RED --official --pdf '$work/r.pdf'"
for kind in individuals landing teams; do
  echo "copy, score four routes and print the $kind results to PDF:"
  "$here/../median.sh" 11 sh -c "$fresh && '$cli' results $kind '$work/run' --routes R,G,B,Y --official --pdf '$work/$kind.pdf'"
done
echo "copy, score four routes and publish every list (PDF, CSV, HTML and index) into one folder:"
"$here/../median.sh" 11 sh -c "$fresh && rm -rf '$work/pub' && '$cli' publish '$work/run' '$work/pub' --official >/dev/null; test -f '$work/pub/index.html'"
"$cli" results individuals "$work/Bench" --routes R,G,B,Y >/dev/null
for format in none csv html; do
  echo "the landing list of 99 crews, written as $format:"
  "$here/../median.sh" 21 "$build/bench-bin/results_files_bench" "$work/Bench" $format "$work/list.$format"
done
rm -rf "$work"
