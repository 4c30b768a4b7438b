#!/usr/bin/env bash
# Builds the optimised game tools once and runs `kv` with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
kv_install_packages
# The build speaks only when it fails.
mkdir -p build
if ! kv_build release >build/release.log 2>&1; then
  cat build/release.log >&2
  echo "error: the release build failed (log: build/release.log)" >&2
  exit 1
fi
export KV_DATA_DIR="${KV_DATA_DIR:-$PWD/data}"
if [[ $# -eq 0 ]]; then
  exec build/release/kv battle --png battle.png
fi
exec build/release/kv "$@"
