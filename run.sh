#!/usr/bin/env bash
# Builds the optimised game tools once and runs `kv` with the given arguments, from where the
# caller stands: file names on the command line (@army.txt, --png battle.png) are the caller's.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
(
  cd "$root"
  source tools/deps.sh
  kv_install_packages
  # The build speaks only when it fails.
  mkdir -p build
  if ! kv_build release >build/release.log 2>&1; then
    cat build/release.log >&2
    echo "error: the release build failed (log: $root/build/release.log)" >&2
    exit 1
  fi
)
export KV_DATA_DIR="${KV_DATA_DIR:-$root/data}"
if [[ $# -eq 0 ]]; then
  exec "$root/build/release/kv" battle --png battle.png
fi
exec "$root/build/release/kv" "$@"
