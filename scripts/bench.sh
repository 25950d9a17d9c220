#!/usr/bin/env bash
# Builds and runs every benchmark, on an X display (a private Xvfb) and offscreen, and prints one table of
# what each measured. Results (JSON) and the demo sounds it makes go under build/bench/.
#
#   scripts/bench.sh [--display :N] [--hands N] [--minutes N] [--filter REGEX]
#
# --display: the X display number for the private Xvfb (YX_BENCH_DISPLAY counts too; by default Xvfb
#            takes a free one itself);
# --hands: hands of the long evening of robot play in the benchmark's process (default 90);
# --minutes: minutes of robot play of the real program on the X display (default 3; 20-30 for a long one);
# --filter: run only the benchmarks whose name matches.
set -euo pipefail
cd "$(dirname "$0")/.."

display=${YX_BENCH_DISPLAY:-}
hands=90
minutes=3
filter=.
while [ $# -gt 0 ]; do
  case "$1" in
    --display) display=$2; shift 2 ;;
    --hands) hands=$2; shift 2 ;;
    --minutes) minutes=$2; shift 2 ;;
    --filter) filter=$2; shift 2 ;;
    *) sed -n '2,12p' "$0" >&2; exit 2 ;;
  esac
done

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
benches=(connection_bench board_repaint_bench container_bench clock_bench memory_bench hand_frame_bench)
cmake --build build -j"$(nproc)" --target "${benches[@]}" yunxiu-mahjong yx_web_engine >/dev/null

out=build/bench
mkdir -p "$out"
rm -f "$out"/*.json

# The screen of the offscreen runs: 1280 x 1024, as on the X display.
cat >"$out/screen.json" <<'EOF'
{ "screens": [ { "name": "bench", "x": 0, "y": 0, "width": 1280, "height": 1024, "physicalWidth": 338, "physicalHeight": 270, "logicalDpi": 96 } ] }
EOF
export YX_BENCH_SCREEN_CONFIG="$PWD/$out/screen.json"

# The demo's sound and voice files, made once.
if command -v sox >/dev/null && command -v espeak-ng >/dev/null; then
  [ -f "$out/sounds/common/pnqx/v27101309.wav" ] || bash tools/make-demo-sounds.sh "$out/sounds" >/dev/null 2>&1 || true
  [ -d "$out/sounds/common/music" ] && export YX_BENCH_SOUND_ROOT="$PWD/$out/sounds"
fi

xvfb=""
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true; }
trap cleanup EXIT
if command -v Xvfb >/dev/null; then
  # Without a display asked for, Xvfb takes the first free number and writes it to the file.
  number_file="$out/xvfb-display"
  rm -f "$number_file"
  if [ -n "$display" ]; then
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  else
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  fi
  xvfb=$!
  for _ in $(seq 100); do
    [ -z "$display" ] && [ -s "$number_file" ] && display=":$(tr -d '[:space:]' <"$number_file")"
    [ -n "$display" ] && [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
  done
  if [ -n "$display" ] && kill -0 "$xvfb" 2>/dev/null; then
    export YX_BENCH_DISPLAY="$display"
    echo "bench: Xvfb on $display" >&2
  else
    echo "bench: Xvfb did not start, the rows on an X display are skipped" >&2
    xvfb=""
  fi
else
  echo "bench: no Xvfb, the rows on an X display are skipped" >&2
fi

# run NAME PLATFORM [ARGS...]: one benchmark program on a platform ("offscreen" or "xcb").
run() {
  local name=$1 platform=$2
  shift 2
  [[ "$name-$platform" =~ $filter ]] || return 0
  local qpa="offscreen:configfile=$YX_BENCH_SCREEN_CONFIG"
  if [ "$platform" = xcb ]; then
    [ -n "$xvfb" ] || return 0
    qpa=xcb
  fi
  echo "bench: $name ($platform)" >&2
  local program=${name%-*}
  [ "$name" = memory_bench-evening ] && set -- --benchmark_filter='LongEvening|RobotEvening' "$@"
  DISPLAY="$display" QT_QPA_PLATFORM="$qpa" "build/tests/benchmarks/$program" --benchmark_format=json \
    --benchmark_out="$out/$name-$platform.json" --benchmark_out_format=json "$@" >/dev/null 2>"$out/$name-$platform.log" ||
    echo "bench: $name ($platform) failed, see $out/$name-$platform.log" >&2
}

run connection_bench offscreen
run board_repaint_bench offscreen
run board_repaint_bench xcb
run container_bench offscreen
run clock_bench offscreen
run hand_frame_bench offscreen
run hand_frame_bench xcb
run memory_bench xcb --benchmark_filter='AtTheTable|PageShown|HandWithSound'
YX_BENCH_HANDS="$hands" YX_BENCH_MINUTES="$minutes" run memory_bench-evening xcb

python3 scripts/bench_table.py "$out"/*.json
