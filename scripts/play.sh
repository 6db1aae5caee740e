#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game (see README.md).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
exec "${EF_BUILD_DIR:-$root/build}/app/endless-field" "$@"
