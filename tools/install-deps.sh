#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those not yet present.
# Takes the build's own options, so it asks for what that build needs:
#   tools/install-deps.sh                                      game, tests, benchmarks
#   tools/install-deps.sh -DBUILD_TESTING=OFF -DSWORDBOW_BENCH=OFF   the game alone
#   tools/install-deps.sh -DCMAKE_CXX_COMPILER=clang++-14       adds that clang
#   ... -DCMAKE_CXX_COMPILER=clang++-14 -DSWORDBOW_FUZZ=ON      and its libFuzzer
# Other -D options are the build's business and are passed over.
set -euo pipefail
tests=ON bench=ON fuzz=OFF compiler=
for arg in "$@"; do
  case "$arg" in
    -DBUILD_TESTING=*) tests=${arg#*=} ;;
    -DSWORDBOW_BENCH=*) bench=${arg#*=} ;;
    -DSWORDBOW_FUZZ=*) fuzz=${arg#*=} ;;
    -DCMAKE_CXX_COMPILER=*) compiler=${arg#*=} ;;
    -D*) ;;
    *) echo "usage: $0 [-DBUILD_TESTING=ON|OFF] [-DSWORDBOW_BENCH=ON|OFF] [-DSWORDBOW_FUZZ=ON|OFF] [-DCMAKE_CXX_COMPILER=clang++-N]" >&2; exit 2 ;;
  esac
done
on() { case "${1^^}" in ON | YES | TRUE | Y | 1) return 0 ;; *) return 1 ;; esac; }

packages=(cmake ninja-build g++ pkg-config python3
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev zlib1g-dev libphysfs-dev
  libpugixml-dev libzstd-dev libx11-dev
  fonts-dejavu-core)
on "$tests" && packages+=(libgtest-dev libgmock-dev appstream tiled xvfb xdotool x11-utils)
on "$bench" && packages+=(libbenchmark-dev)
if [[ "$compiler" =~ ^clang\+\+-([0-9]+)$ ]]; then
  packages+=("clang-${BASH_REMATCH[1]}")
  on "$fuzz" && packages+=("libclang-rt-${BASH_REMATCH[1]}-dev" "libfuzzer-${BASH_REMATCH[1]}-dev" python3)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
echo "installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
