#!/usr/bin/env bash
# Installs the Debian packages the project builds and runs with. Idempotent: packages already
# present are skipped, and the package lists are refreshed only when something must be installed.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  fonts-noto-cjk
  nlohmann-json3-dev
  libssl-dev openssl
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libbox2d-dev
  libstb-dev
  libsqlite3-dev
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
