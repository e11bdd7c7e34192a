// SPDX-License-Identifier: MIT
#include "core/file_reading.h"

#include "core/file_kind_text.h"
#include "core/texts.h"

namespace core {

// Turns a failed read into the words a user sees. A size takes a larger unit only when that
// divides it evenly, so 1536 stays "1536 B".
std::string sizeText(std::size_t bytes)
{
    constexpr std::size_t kKiB = 1024, kMiB = kKiB * kKiB;
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + " B";
}

std::string describe(const ReadFailure& failure)
{
    using Kind = ReadFailure::Kind;
    // Missing, TooLarge and Unreadable give nullopt here; Unreadable falls through to the last
    // line.
    if (const auto kind = notRegularFileText(failure.kind)) return std::string(text(*kind));
    if (failure.kind == Kind::Missing) return std::string(text(Text::FileMissing));
    if (failure.kind == Kind::TooLarge) return filled(Text::FileLarger, {sizeText(failure.limit)});
    return filled(Text::FileCannotRead, {failure.reason});
}

}  // namespace core
