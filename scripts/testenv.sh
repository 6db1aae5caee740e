# Sourced before tests run: no display or sound device is needed (SDL's software paths), and the
# tests' throw-away data folders go to a RAM disk when there is one with room. Each save syncs
# its file to the disk, which is what makes a test run wait on a busy disk; on a RAM disk the
# same calls return at once.
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
if [[ -z "${TMPDIR:-}" && -d /dev/shm && -w /dev/shm ]] &&
   (( $(df -Pk /dev/shm 2>/dev/null | awk 'NR == 2 { print $4 }' || echo 0) >= 2 * 1024 * 1024 )); then
  if ef_tests_tmp="$(mktemp -d /dev/shm/endless-field-tests.XXXXXX 2>/dev/null)"; then
    export TMPDIR="$ef_tests_tmp"
    trap 'rm -rf "$ef_tests_tmp"' EXIT
  fi
fi
