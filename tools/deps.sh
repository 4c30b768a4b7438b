# Shared by run.sh and test.sh: install the Debian packages the build and the tests need,
# then configure and build one CMake preset. Sourced, not run.

KV_PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev python3
  libexpat1-dev libsqlite3-dev nlohmann-json3-dev libcli11-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libsdl2-ttf-dev fonts-wqy-microhei
  libcurl4-openssl-dev libsodium-dev libcpp-httplib-dev libsecret-1-dev default-jdk-headless
  libgtest-dev libgmock-dev libbenchmark-dev libplist-dev python3-cairo libpq-dev postgresql
)

kv_install_packages() {
  local missing=() p status
  for p in "${KV_PACKAGES[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
  done
  [[ ${#missing[@]} -eq 0 ]] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  if [[ $(id -u) -ne 0 ]]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "error: packages missing (${missing[*]}) and neither root nor sudo is available" >&2
      return 1
    fi
  fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

# kv_build <preset>: configures once, then lets Ninja rebuild only what changed.
kv_build() {
  local preset=$1 dir="build/$1"
  if [[ ! -f "$dir/build.ninja" ]]; then
    cmake --preset "$preset" >/dev/null
  fi
  cmake --build --preset "$preset"
}
