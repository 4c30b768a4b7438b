#!/usr/bin/env bash
# Builds the debug preset (AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test;
# then runs the server suite once more on PostgreSQL, on a throwaway cluster of its own.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
source tools/test-postgres.sh
kv_install_packages
kv_build debug
# Every library links and includes only the tiers below it.
python3 tools/check_layers.py
export KV_DATA_DIR="$PWD/data"
ctest --preset debug -j"$(nproc)" "$@"
echo "The server suite on PostgreSQL:"
kv_with_postgres build/debug/tests/test_server --gtest_brief=1
