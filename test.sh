#!/usr/bin/env bash
# Builds the debug preset (AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
kv_install_packages
kv_build debug
# Every library links and includes only the tiers below it.
python3 tools/check_layers.py
export KV_DATA_DIR="$PWD/data"
ctest --preset debug -j"$(nproc)" "$@"
