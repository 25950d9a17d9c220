#!/usr/bin/env bash
# Installs the Debian packages that building, testing and the demo need; quick when nothing is missing.
# Installing needs root: another user goes through sudo when there is one, and otherwise is told the one
# command to run as root.
set -euo pipefail

packages=(
  cmake g++ make clang libclang-rt-14-dev
  qt6-base-dev qt6-multimedia-dev qt6-webengine-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-pil fonts-noto-cjk
  sox espeak-ng pulseaudio xvfb xauth imagemagick openbox xdotool x11-utils
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0

install_line="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
  else
    echo "setup: these Debian packages are missing and installing them needs root; run as root:" >&2
    echo "  $install_line" >&2
    exit 1
  fi
fi
echo "setup: installing ${missing[*]}"
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
