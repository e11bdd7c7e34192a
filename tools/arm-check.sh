#!/usr/bin/env bash
# The core on 64-bit ARM: cross-builds the core, its tests and nity-calc for
# aarch64 (static), runs the tests under qemu-aarch64, and compares nity-calc's
# output with the x86-64 build's on generated cases, byte for byte.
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

# The same generated cases (tools/calc-cases.py, as the Windows check uses them)
# through both builds, with both separators.
seed=1
for separator in , .; do
  name=$([ "$separator" = , ] && echo comma || echo point)
  python3 tools/calc-cases.py "${CASES:-3000}" "$separator" "$seed" >"$cross/cases-$name.tsv"
  seed=$((seed + 1))
  "$native/cli/nity-calc" --batch --decimal-separator "$separator" <"$cross/cases-$name.tsv" >"$cross/x86-64-$name.txt"
  "${qemu[@]}" "$cross/cli/nity-calc" --batch --decimal-separator "$separator" <"$cross/cases-$name.tsv" \
    >"$cross/aarch64-$name.txt"
  read -r same differ < <(python3 - "$cross/x86-64-$name.txt" "$cross/aarch64-$name.txt" <<'EOF'
import sys
# A case's lines end with an empty line; compare case by case, as bytes.
native, arm = (open(p, "rb").read().rstrip(b"\n").split(b"\n\n") for p in sys.argv[1:3])
same = sum(a == b for a, b in zip(native, arm))
differ = max(len(native), len(arm)) - same
for i, (a, b) in enumerate(zip(native, arm)):
    if a != b and i < 5:
        print(f"case {i + 1} differs:\n{a.decode(errors='replace')}\n--- aarch64:\n{b.decode(errors='replace')}",
              file=sys.stderr)
print(same, differ)
EOF
  )
  echo "nity-calc --batch, separator '$separator': $same cases identical, $differ differ"
  passed=$((passed + same))
  failed=$((failed + differ))
  if ! cmp -s "$cross/x86-64-$name.txt" "$cross/aarch64-$name.txt"; then
    echo "outputs differ: $cross/x86-64-$name.txt $cross/aarch64-$name.txt"
    [ "$differ" -gt 0 ] || failed=$((failed + 1))
  fi
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
