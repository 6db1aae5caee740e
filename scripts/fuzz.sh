#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for EF_FUZZ_SECONDS
# (default 60) from the committed seed corpus, all at once, one core each. A crash leaves its
# input in build-fuzz/crashes/<target>/ and fails the run; it belongs in the suite as a case.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${EF_FUZZ_DIR:-$root/build-fuzz}"
jobs="${EF_JOBS:-$(nproc 2>/dev/null || echo 4)}"
seconds="${EF_FUZZ_SECONDS:-60}"
targets=(csv_reader progress_files snapshot_files input_script cloud_snapshot)
flags="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Fuzz -DCMAKE_CXX_FLAGS_FUZZ="$flags" \
  -DCMAKE_C_FLAGS_FUZZ="$flags" -DEF_BUILD_TESTS=OFF -DEF_BUILD_BENCH=OFF -DEF_BUILD_FUZZ=ON >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
pids=()
for t in "${targets[@]}"; do
  work="$build/corpus/$t" crashes="$build/crashes/$t"
  mkdir -p "$work" "$crashes"
  # New inputs go to the work folder; the committed seeds are only read.
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$crashes/" -print_final_stats=1 "$work" "$root/fuzz/corpus/$t" >"$build/fuzz_$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${targets[$i]}: $(grep -E '^stat::number_of_executed_units' "$build/fuzz_${targets[$i]}.log" | awk '{print $2}') runs, no crash"
  else
    echo "fuzz ${targets[$i]}: FAILED, see $build/fuzz_${targets[$i]}.log and $build/crashes/${targets[$i]}/" >&2
    tail -40 "$build/fuzz_${targets[$i]}.log" >&2
    status=1
  fi
done
exit $status
