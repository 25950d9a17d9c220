#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build, then once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, then a short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# The closing line, also when a run fails (the exit status stays that of the failure): what the test
# runs counted, the normal one and the sanitizer one added up. ctest counts a skipped test among the
# passed ones and lists it as "(Skipped)" under the tests that did not run; here it is counted apart.
logs=(build/ctest.log build-sanitize/ctest.log)
rm -f "${logs[@]}"
closing_line() {
  local passed=0 failed=0 skipped=0 log summary total bad skip
  for log in "${logs[@]}"; do
    [ -f "$log" ] || continue
    summary=$(grep -E '^[0-9]+% tests passed' "$log" | tail -n 1)
    [ -n "$summary" ] || continue
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
    bad=$(sed -E 's/.*, ([0-9]+) tests failed.*/\1/' <<<"$summary")
    skip=$(grep -cE '^[[:space:]]*[0-9]+ - .* \(Skipped\)$' "$log" || true)
    passed=$((passed + total - bad - skip))
    failed=$((failed + bad))
    skipped=$((skipped + skip))
  done
  [ -f "${logs[0]}" ] && echo "tests: $passed passed, $failed failed, $skipped skipped"
  return 0
}
trap closing_line EXIT

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs" --timeout 300 | tee build/ctest.log

if [ "${YX_SKIP_SANITIZERS:-0}" != "1" ]; then
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DYX_SANITIZE=ON -DYX_BENCHMARKS=OFF >/dev/null
  cmake --build build-sanitize -j"$jobs"
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs" --timeout 600 | tee build-sanitize/ctest.log
fi

if [ -x scripts/fuzz.sh ] && [ "${YX_SKIP_FUZZ:-0}" != "1" ]; then
  if bash scripts/fuzz.sh 60 > build/fuzz.log 2>&1; then
    grep -E '^[a-z0-9_]+_fuzz: ' build/fuzz.log | sed 's/^/fuzz: /'
  else
    tail -n 80 build/fuzz.log
    echo "fuzz: a fuzz target found a failure (build/fuzz.log)"
    exit 1
  fi
fi

