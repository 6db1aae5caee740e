#!/usr/bin/env bash
# Fails if a program without a window links SDL: the test binaries but sdl_tests, every bench
# program and the asset generator. Prints the shared libraries each one needs (readelf -d).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${EF_BUILD_DIR:-$root/build}"
if [ ! -f "$build/CMakeCache.txt" ]; then bash "$root/scripts/build.sh"; fi

programs=("$build/tests/engine_tests" "$build/tests/game_tests" "$build/tests/e2e_tests" "$build/tools/assetgen/ef_assetgen")
for src in "$root"/bench/*.cpp; do programs+=("$build/bench/$(basename "$src" .cpp)"); done

failed=0
for p in "${programs[@]}"; do
  name="${p#"$build"/}"
  if [ ! -x "$p" ]; then
    echo "$name: not built" >&2
    failed=1
    continue
  fi
  needed="$(readelf -d "$p" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')"
  echo "$name: $needed"
  if grep -qi 'libSDL' <<<"$needed"; then
    echo "$name links SDL" >&2
    failed=1
  fi
done
exit "$failed"
