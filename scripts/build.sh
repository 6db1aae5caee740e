#!/usr/bin/env bash
# Configures and builds the project in build/ (Release). Used by the two commands of the README.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${EF_BUILD_DIR:-$root/build}"
jobs="$(nproc 2>/dev/null || echo 4)"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${EF_BUILD_TYPE:-Release}" >/dev/null
cmake --build "$build" -j "$jobs"
