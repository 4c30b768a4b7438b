#!/usr/bin/env bash
# Builds the optimised game tools once and runs `kv` with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
kv_install_packages
kv_build release >/dev/null
export KV_DATA_DIR="${KV_DATA_DIR:-$PWD/data}"
if [[ $# -eq 0 ]]; then
  exec build/release/kv --help
fi
exec build/release/kv "$@"
