#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer (float-cast-overflow included) in
# build-asan/ and runs the whole test suite there. Any report fails the run. The leaks of the
# GPU driver that SDL loads and unloads are suppressed (scripts/lsan.supp): they are not ours.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${EF_ASAN_DIR:-$root/build-asan}"
jobs="${EF_JOBS:-$(nproc 2>/dev/null || echo 4)}"
flags="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all"
# The icon set before the first configure, so the generator finds it (copied from the default
# build's install when there is one).
bash "$root/scripts/icons.sh" "$build" "${EF_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Asan -DCMAKE_CXX_FLAGS_ASAN="$flags" -DCMAKE_C_FLAGS_ASAN="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS_ASAN="-fsanitize=address,undefined" -DEF_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs"

source "$root/scripts/testenv.sh"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 900
