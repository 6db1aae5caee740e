#!/usr/bin/env bash
# Gives every build folder named on the command line the game-icons set (CC BY 3.0) whose symbols
# the asset generator draws on the portraits, in DIR/icons: one pinned version, never committed.
# npm fetches it at most once: a folder that lacks it gets a copy of a folder that has it. Without
# it (no network, no npm) the generator draws its own shapes and says so.
# Usage: icons.sh BUILD_DIR [BUILD_DIR...]
set -euo pipefail
icon_version="1.2.4"
package="@iconify-json/game-icons"

has_set() {
  [ -f "$1/icons/node_modules/$package/icons.json" ] &&
    grep -q "\"version\": \"$icon_version\"" "$1/icons/node_modules/$package/package.json" 2>/dev/null
}

source_dir=""
for dir in "$@"; do
  if has_set "$dir"; then source_dir="$dir"; break; fi
done

if [ -z "$source_dir" ]; then
  first="$1"
  if command -v npm >/dev/null 2>&1; then
    mkdir -p "$first/icons"
    if npm install --prefix "$first/icons" --no-save --no-package-lock --no-audit --no-fund --silent \
         "$package@$icon_version" && has_set "$first"; then
      source_dir="$first"
    else
      echo "setup: the game-icons set could not be installed: the portraits keep their drawn shapes"
    fi
  else
    echo "setup: npm is missing: the portraits keep their drawn shapes"
  fi
fi
[ -n "$source_dir" ] || exit 0

for dir in "$@"; do
  [ "$dir" = "$source_dir" ] && continue
  has_set "$dir" && continue
  rm -rf "$dir/icons/node_modules"
  mkdir -p "$dir/icons"
  cp -R "$source_dir/icons/node_modules" "$dir/icons/"
done
