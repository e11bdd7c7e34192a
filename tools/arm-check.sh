#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The core on 64-bit ARM: cross-builds the core, its tests and nity-calc for
# aarch64 (static), runs the tests under qemu-aarch64, and compares nity-calc
# with the x86-64 build's (tools/compare-calculators.py: batches, command-line
# cases, the report page), byte for byte and exit status.
# Ends with one line "N passed, M failed" (tests and compared cases together).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake make g++ python3 file g++-aarch64-linux-gnu qemu-user googletest)
bash tools/apt-install.sh "${packages[@]}"

jobs=${JOBS:-$(nproc)}
native=build/arm/native
cross=build/arm/aarch64
qemu=(qemu-aarch64 -L /usr/aarch64-linux-gnu)

# binfmt_misc need not be there: every aarch64 program is started through qemu.
cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=Release -DNITY_CORE_ONLY=ON -DNITY_BENCH=OFF >/dev/null
cmake --build "$native" -j "$jobs" --target nity-calc
cmake -S . -B "$cross" -DCMAKE_BUILD_TYPE=Release -DNITY_CORE_ONLY=ON -DNITY_BENCH=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake" >/dev/null
cmake --build "$cross" -j "$jobs"
file "$cross/cli/nity-calc" | grep -q "ARM aarch64" || { echo "nity-calc is not an aarch64 program"; exit 1; }

# The tests, each under the emulator.
passed=0
failed=0
set +e
(cd "$cross" && ctest -j "$jobs" --output-on-failure --timeout 300) | tee "$cross/ctest.log"
set -e
if read -r tests_passed tests_total < <(sed -nE 's/.* tests passed, ([0-9]+) tests failed out of ([0-9]+).*/\2 \1/p' "$cross/ctest.log" |
  awk '{print $1 - $2, $1}'); then
  passed=$((passed + tests_passed))
  failed=$((failed + tests_total - tests_passed))
else
  echo "ctest gave no summary"
  failed=$((failed + 1))
fi

# The calculator: the same cases as the Windows check, through both builds.
python3 tools/compare-calculators.py --work "$cross/check" --reference "$native/cli/nity-calc" \
  --candidate "${qemu[*]} $cross/cli/nity-calc" --cases "${CASES:-3000}" --prior "$passed" "$failed"
