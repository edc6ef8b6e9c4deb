#!/usr/bin/env bash
# Builds one fuzz target in build-fuzz/ (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs it for SECONDS (300 by default) on its
# seeds, at low priority. Further arguments go to libFuzzer (-jobs, -max_len...).
#
#     bash scripts/fuzz.sh fuzz_jettranslator 300
#
# The seeds are written fresh into build-fuzz/fuzz-seeds/TARGET; what the run
# adds is kept in build-fuzz/fuzz-corpus/TARGET for the next run, and an input
# that fails is written to build-fuzz/fuzz-findings/TARGET/. Nothing of it goes
# into the repository. Targets: fuzz_jettranslator, fuzz_jetlikepattern,
# fuzz_csvreader, fuzz_pictureloader, fuzz_formfile, fuzz_lanebarform.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh TARGET [SECONDS] [libFuzzer options...]}
seconds=${2:-300}
shift $(($# < 2 ? $# : 2))

source=$(find tests -name "$target.cpp" | head -n 1)
[ -n "$source" ] || { echo "no fuzz target $target under tests/" >&2; exit 2; }
folder=$(dirname "$source")

if [ ! -f build-fuzz/CMakeCache.txt ]; then
    CXX=${CXX:-clang++} cmake -S . -B build-fuzz -G Ninja -DREELHAUS_FUZZ=ON \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi

seeds=build-fuzz/fuzz-seeds/$target
rm -rf "$seeds"
mkdir -p "$seeds"
case $target in
fuzz_pictureloader)
    cmake --build build-fuzz --parallel 2 --target "$target" picture-fixtures write-picture-seeds
    cp build-fuzz/tests/pictures/fixtures/* "$seeds"/
    build-fuzz/tests/platform/write-picture-seeds "$seeds"
    ;;
fuzz_formfile | fuzz_lanebarform)
    cmake --build build-fuzz --parallel 2 --target "$target"
    cp tests/platform/fuzz-seeds/* "$seeds"/
    ;;
*)
    cmake --build build-fuzz --parallel 2 --target "$target"
    python3 scripts/fuzz-seeds.py "$target" "$seeds"
    ;;
esac

dictionary=$folder/$target.dict
[ -f "$dictionary" ] || dictionary=tests/platform/fuzz_formfile.dict
corpus=build-fuzz/fuzz-corpus/$target
findings=build-fuzz/fuzz-findings/$target
mkdir -p "$corpus" "$findings"
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
nice -n 10 "build-fuzz/$folder/$target" -max_total_time="$seconds" -print_final_stats=1 \
    -dict="$dictionary" -artifact_prefix="$findings/" "$@" "$corpus" "$seeds"
