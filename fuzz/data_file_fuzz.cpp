// SPDX-License-Identifier: MIT
// libFuzzer target: the data file's reading. Any bytes are either refused with
// a reason or give a case that is written and read back unchanged.
#include "core/data_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const core::CaseReading reading = core::readCaseData(bytes);
    if (const auto* reason = std::get_if<std::string>(&reading)) {
        if (reason->empty()) std::abort();
        return 0;
    }
    const auto& read = std::get<core::CaseData>(reading);
    const core::CaseReading again = core::readCaseData(core::writeCaseData(read));
    if (!std::holds_alternative<core::CaseData>(again) || !(std::get<core::CaseData>(again) == read)) std::abort();
    return 0;
}
