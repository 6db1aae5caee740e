#!/usr/bin/env bash
# Sets up, builds and runs every test (unit and end-to-end).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
jobs="$(nproc 2>/dev/null || echo 4)"
cd "${EF_BUILD_DIR:-$root/build}"
source "$root/scripts/testenv.sh"
ctest --output-on-failure -j "$jobs" --timeout 600
