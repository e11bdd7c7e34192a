#!/bin/sh
# SPDX-License-Identifier: MIT
# Every source and script names its licence in its first lines:
#   spdx_headers.sh SOURCE_DIR
# Lists each file that does not, one per line, and fails when there is one.
set -eu
cd "$1"
missing=$(find . \( -path ./build -o -path ./.git \) -prune -o -type f \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' -o -name '*.h.in' -o -name CMakeLists.txt \
       -o -name '*.cmake' -o -name '*.sh' -o -name '*.py' -o -name '*.js' -o -name '*.css' \) -print |
    LC_ALL=C sort | while read -r file; do
        head -n 3 "$file" | grep -q 'SPDX-License-Identifier: MIT' || echo "${file#./}"
    done)
if [ -n "$missing" ]; then
    echo "These files lack the line 'SPDX-License-Identifier: MIT' in their first lines:"
    echo "$missing"
    exit 1
fi
echo "every source names its licence"
