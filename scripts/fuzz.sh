#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build-fuzz and runs each for its share of the seconds given as $1: the frame target half of them, the
# SOCKS5 replies, the command line, the lobby link's records and the ini reader the other half in equal
# parts. Prints each target's runs, coverage and findings; a finding (a crash, a sanitizer report, an
# input slower than 30 s) makes the script fail. Corpora stay in build-fuzz/corpus, findings go to
# build-fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
jobs=$(nproc)
targets=(frame_fuzz socks5_fuzz command_line_fuzz lobby_link_fuzz ini_fuzz)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DYX_FUZZ=ON -DYX_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -fsanitize-coverage-ignorelist=$PWD/tests/fuzz/coverage_ignore.txt" \
  >/dev/null
cmake --build build-fuzz -j"$jobs" --target "${targets[@]}"

export QT_QPA_PLATFORM=offscreen
# Eight frames of an allocation's stack are enough to place it and keep every allocation cheap.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:malloc_context_size=8
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

frame_share=$(( seconds / 2 > 1 ? seconds / 2 : 1 ))
other_share=$(( (seconds - frame_share) / 4 > 1 ? (seconds - frame_share) / 4 : 1 ))
failed=0
summary=()
for t in "${targets[@]}"; do
  share=$other_share
  [ "$t" = frame_fuzz ] && share=$frame_share
  corpus=build-fuzz/corpus/$t
  findings=build-fuzz/findings/$t
  log=build-fuzz/$t.log
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings"
  status=0
  # A frame input of 1 KB holds up to 146 frames; longer ones would mostly repeat a seating change.
  # The frame target's inputs are dear enough that the entropic schedule's bookkeeping, a tenth of each
  # run, is better spent on more runs.
  options=(-max_len=8192)
  [ "$t" = frame_fuzz ] && options=(-max_len=1024 -entropic=0)
  build-fuzz/tests/fuzz/$t -max_total_time="$share" "${options[@]}" -len_control=0 -timeout=30 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1 || status=$?
  runs=$(grep -oE '^Done [0-9]+ runs' "$log" | tail -n 1 | grep -oE '[0-9]+' || true)
  cov=$(grep -oE 'cov: [0-9]+' "$log" | tail -n 1 | grep -oE '[0-9]+' || true)
  ft=$(grep -oE 'ft: [0-9]+' "$log" | tail -n 1 | grep -oE '[0-9]+' || true)
  found=$(find "$findings" -type f | wc -l)
  extra=$(grep -E '^frames through the target: ' "$log" | tail -n 1 || true)
  line="$t: ${share} s, ${runs:-0} runs, coverage ${cov:-0} edges, ${ft:-0} features, ${found} findings${extra:+, $extra}"
  if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
    failed=1
    tail -n 60 "$log"
    line="$line (exit status $status; see $log)"
  fi
  echo "$line"
  summary+=("$line")
done
echo "fuzz summary:"
printf '  %s\n' "${summary[@]}"
exit $failed
