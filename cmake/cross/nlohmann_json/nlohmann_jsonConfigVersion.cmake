# SPDX-License-Identifier: MIT
# The version of the host's nlohmann/json (nlohmann-json3-dev).
include(/usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake)
