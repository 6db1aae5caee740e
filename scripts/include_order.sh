#!/usr/bin/env bash
# Fails on any include in engine/ or game/ that goes up the order written in
# scripts/include_order.txt, and prints the includes between modules and any circle among them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${EF_BUILD_DIR:-$root/build}"
if [ ! -f "$build/CMakeCache.txt" ]; then bash "$root/scripts/build.sh"; fi
cmake --build "$build" --target ef_include_order >/dev/null
"$build/tools/includeorder/ef_include_order" "$root"
