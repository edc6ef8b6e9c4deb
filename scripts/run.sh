#!/usr/bin/env bash
# Sets up the machine, builds the program and starts it on the delivered catalogue.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
exec build/app/reelhaus-movies "$@"
