#!/usr/bin/env bash
# Sets up and builds, then seats you at the demo table: the demo table server with three robot players,
# the lobby stand-in, and the client started as the lobby would start it, from a folder laid out like a
# game centre's (the program folder tqkp/ beside common/music and common/pnqx). Leaving the table
# (退出, then 确定) ends the client, and then the demo; so do Ctrl-C and closing the window.
#
#   scripts/run-demo.sh [--seed N] [--pace MS]     (further options: build/yx-test-server --help)
#   YX_DEMO_PORT=N scripts/run-demo.sh             the table's port (default 27100)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run-demo: the client needs a graphical session, and neither DISPLAY nor WAYLAND_DISPLAY is set" >&2
  exit 1
fi

# One demo at a time: the lock lasts as long as this script (the programs it starts do not hold it).
mkdir -p build
exec 9>build/demo.lock
if ! flock -n 9; then
  echo "run-demo: a demo is already running from this checkout (build/demo.lock); end it first" >&2
  exit 1
fi

bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target yunxiu-mahjong yx_web_engine yx-test-server lobby-standin

root=build/demo
mkdir -p "$root/tqkp"
cp --remove-destination build/yunxiu-mahjong build/yx_web_engine.so "$root/tqkp/"
[ -f "$root/common/pnqx/v27101309.wav" ] || bash tools/make-demo-sounds.sh "$root" --chat-ini "$root/tqkp/chat.ini"

port=${YX_DEMO_PORT:-27100}
build/yx-test-server --port "$port" --demo --seed "$RANDOM" "$@" >"$root/table.log" 2>&1 9>&- &
server=$!
# The demo's lobby: once the client has left the table it ends the client.
build/lobby-standin --demo --log "$root/lobby.log" </dev/null >/dev/null 2>&1 9>&- &
lobby=$!
stop_servers() {
  kill "$server" "$lobby" 2>/dev/null || true
  wait "$server" "$lobby" 2>/dev/null || true
}
trap stop_servers EXIT

for _ in $(seq 50); do
  grep -q '^listening' "$root/table.log" 2>/dev/null && break
  sleep 0.1
done
grep -q '^listening' "$root/table.log" || { echo "run-demo: the demo table did not start:" >&2; cat "$root/table.log" >&2; exit 1; }

# The lobby's command line: account, verification, server, port, room, direct connection, no proxy,
# not a robot.
"$root/tqkp/yunxiu-mahjong" "player1\$demo\$127.0.0.1\$$port\$演示桌\$0\$\$1080\$\$\$0\$\$\$" 9>&-
