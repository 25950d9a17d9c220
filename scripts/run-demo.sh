#!/usr/bin/env bash
# Sets up and builds, then seats you at the demo table: the demo table server with three robot players,
# the lobby stand-in, and the client started as the lobby would start it, from a folder laid out like a
# game centre's (the program folder tqkp/ beside common/music and common/pnqx). Leaving the table
# (退出, then 确定) ends the client, and then the demo; so do Ctrl-C and closing the window.
#
#   scripts/run-demo.sh [--seed N] [--pace MS]     (further options: build/yx-test-server --help)
#   scripts/run-demo.sh --spectator                 also a second client, a spectator watching a robot,
#                                                   its window beside yours, or below it on a narrow
#                                                   screen, or in the screen's lower right corner where
#                                                   neither fits (X11), from tqkp-watch/; leaving your
#                                                   table ends both
#   scripts/run-demo.sh --spectator-only            only the spectator, at a table of four robots
#   YX_DEMO_PORT=N scripts/run-demo.sh             the table's port (default 27100; spectators N + 1)
set -euo pipefail
cd "$(dirname "$0")/.."

# The spectator options are this script's; the others go to the demo table.
watch=none
table_args=()
for a in "$@"; do
  case "$a" in
    --spectator) watch=beside ;;
    --spectator-only) watch=only ;;
    *) table_args+=("$a") ;;
  esac
done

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
# A spectator runs from a program folder of its own: one folder runs one copy of the client.
if [ "$watch" != none ]; then
  mkdir -p "$root/tqkp-watch"
  cp --remove-destination build/yunxiu-mahjong build/yx_web_engine.so "$root/tqkp-watch/"
fi
[ -f "$root/common/pnqx/v27101309.wav" ] || bash tools/make-demo-sounds.sh "$root" --chat-ini "$root/tqkp/chat.ini"

port=${YX_DEMO_PORT:-27100}
spectator_port=$((port + 1))
spectator_args=()
if [ "$watch" = beside ]; then spectator_args=(--spectator-port "$spectator_port"); fi
if [ "$watch" = only ]; then spectator_args=(--spectator-port "$spectator_port" --no-player); fi
build/yx-test-server --port "$port" --demo --seed "$RANDOM" "${spectator_args[@]}" ${table_args[@]+"${table_args[@]}"} \
  >"$root/table.log" 2>&1 9>&- &
server=$!
# The demo's lobby: once the client has left the table it ends the client.
build/lobby-standin --demo --log "$root/lobby.log" </dev/null >/dev/null 2>&1 9>&- &
lobby=$!
spectator= player=
stop_servers() {
  kill "$server" "$lobby" $spectator $player 2>/dev/null || true
  wait "$server" "$lobby" $spectator $player 2>/dev/null || true
}
trap stop_servers EXIT

for _ in $(seq 50); do
  grep -q '^listening' "$root/table.log" 2>/dev/null && break
  sleep 0.1
done
grep -q '^listening' "$root/table.log" || { echo "run-demo: the demo table did not start:" >&2; cat "$root/table.log" >&2; exit 1; }

# A spectator's command line: five fields and the id of the player to watch, the robot at seat 1
# (id 1000 + seat).
watch_line="watcher\$demo\$127.0.0.1\$$spectator_port\$演示桌\$1001"
if [ "$watch" = only ]; then
  "$root/tqkp-watch/yunxiu-mahjong" "$watch_line" 9>&-
  exit
fi

# The lobby's command line: account, verification, server, port, room, direct connection, no proxy,
# not a robot.
player_line="player1\$demo\$127.0.0.1\$$port\$演示桌\$0\$\$1080\$\$\$0\$\$\$"
if [ "$watch" = none ]; then
  "$root/tqkp/yunxiu-mahjong" "$player_line" 9>&-
  exit
fi

# With a spectator: the player's client starts first and takes the window title the lobby talks to
# (both clients are titled "tqkp", and the first to listen keeps it), so that leaving the player's table
# ends the demo; the spectator's window then goes beside the player's (or below it on a narrow screen, or
# into the screen's lower right corner where neither fits).
"$root/tqkp/yunxiu-mahjong" "$player_line" 9>&- &
player=$!
link_dir=${XDG_RUNTIME_DIR:+$XDG_RUNTIME_DIR/mjlink}
link_dir=${link_dir:-/tmp/mjlink-$(id -u)}
endpoint="$link_dir/$(printf tqkp | od -An -tx1 | tr -d ' \n').sock"
for _ in $(seq 100); do
  [ -S "$endpoint" ] && break
  kill -0 "$player" 2>/dev/null || break
  sleep 0.1
done
"$root/tqkp-watch/yunxiu-mahjong" "$watch_line" 9>&- &
spectator=$!
python3 tools/demo/place-window.py --beside "$player" "$spectator" >/dev/null 2>&1 9>&- &
# The player's client ends the demo: the lobby ends it once it has left the table.
status=0
wait "$player" || status=$?
exit "$status"
