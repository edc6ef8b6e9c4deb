#!/usr/bin/env bash
# Configures and builds the whole project into build/ (the program folder is build/app/).
# REELHAUS_WERROR=ON (or OFF) makes every compiler warning an error (or not), as CI
# builds; the choice stays with build/ until it is changed.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    ${REELHAUS_WERROR:+-DREELHAUS_WERROR="$REELHAUS_WERROR"} >/dev/null
cmake --build build --parallel "$(nproc)"
