#!/usr/bin/env bash
# Installs the Debian packages the project builds and runs with. Idempotent: packages already
# present are skipped, and the package lists are refreshed only when something must be installed.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libfreetype-dev libharfbuzz-dev
  fonts-noto-cjk
  nlohmann-json3-dev
  libssl-dev openssl
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libbox2d-dev
  libstb-dev
  libsqlite3-dev
  clang
  xvfb xauth
  # a software GPU for a machine without one: the window under Xvfb, the GPU drawing test
  libgl1-mesa-dri libegl-mesa0
  librsvg2-bin
)
# npm fetches the icon set below; a machine with its own Node install keeps it.
if ! command -v npm >/dev/null 2>&1; then packages+=(npm); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The game-icons set the asset generator draws on the portraits, fetched once and shared by every
# build folder the scripts use: the default build and the sanitizer's build-asan (the fuzz build
# draws no pictures).
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/icons.sh" "${EF_BUILD_DIR:-$root/build}" "${EF_ASAN_DIR:-$root/build-asan}"
