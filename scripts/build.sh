#!/usr/bin/env bash
# Configures and builds the whole project into build/ (the program folder is build/app/).
# REELHAUS_WERROR=ON makes every compiler warning an error, as CI builds.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    -DREELHAUS_WERROR="${REELHAUS_WERROR:-OFF}" >/dev/null
cmake --build build --parallel "$(nproc)"
