// SPDX-License-Identifier: MIT
#include "core/file_reading.h"

#include "core/texts.h"

namespace core {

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
    switch (failure.kind) {
    case Kind::Missing: return std::string(text(Text::FileMissing));
    case Kind::Folder: return std::string(text(Text::FileFolder));
    case Kind::Device: return std::string(text(Text::FileDevice));
    case Kind::Fifo: return std::string(text(Text::FileFifo));
    case Kind::Socket: return std::string(text(Text::FileSocket));
    case Kind::BrokenLink: return std::string(text(Text::FileBrokenLink));
    case Kind::NotRegular: return std::string(text(Text::FileNotRegular));
    case Kind::TooLarge: return filled(Text::FileLarger, {sizeText(failure.limit)});
    case Kind::Unreadable: break;
    }
    return filled(Text::FileCannotRead, {failure.reason});
}

}  // namespace core
