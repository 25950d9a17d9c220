#!/usr/bin/env bash
# Sets up and builds, then seats you at the demo table: the demo table server with three robot players,
# the lobby stand-in, and the client started as the lobby would start it, from a folder laid out like a
# game centre's (the program folder tqkp/ beside common/music and common/pnqx). Close the client to end.
#
#   scripts/run-demo.sh [--seed N] [--pace MS]     (further options: build/yx-test-server --help)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target yunxiu-mahjong yx_web_engine yx-test-server lobby-standin

root=build/demo
mkdir -p "$root/tqkp"
cp build/yunxiu-mahjong build/yx_web_engine.so "$root/tqkp/"
[ -f "$root/common/pnqx/v27101309.wav" ] || bash tools/make-demo-sounds.sh "$root" --chat-ini "$root/tqkp/chat.ini"

port=${YX_DEMO_PORT:-27100}
build/yx-test-server --port "$port" --demo --seed "$RANDOM" "$@" >"$root/table.log" 2>&1 &
server=$!
build/lobby-standin --log "$root/lobby.log" </dev/null >/dev/null 2>&1 &
lobby=$!
trap 'kill "$server" "$lobby" 2>/dev/null || true' EXIT

for _ in $(seq 50); do
  grep -q '^listening' "$root/table.log" 2>/dev/null && break
  sleep 0.1
done
grep -q '^listening' "$root/table.log" || { echo "run-demo: the demo table did not start:" >&2; cat "$root/table.log" >&2; exit 1; }

# The lobby's command line: account, verification, server, port, room, direct connection, no proxy,
# not a robot.
"$root/tqkp/yunxiu-mahjong" "player1\$demo\$127.0.0.1\$$port\$演示桌\$0\$\$1080\$\$\$0\$\$\$"
