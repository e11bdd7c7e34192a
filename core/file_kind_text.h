// SPDX-License-Identifier: MIT
#pragma once
// The reason for a file that is no regular file, the same whether the program
// was to read it or to write it (ReadFailure::Kind, WriteFailure::Kind):
//   Kind::Fifo -> Text::FileFifo ("to jest potok nazwany (FIFO), nie zwykły plik")
//   Kind::Folder -> Text::FileFolder    a kind with a reason of its own -> nullopt
#include "core/texts.h"

#include <optional>

namespace core {

template <class Kind>
std::optional<Text> notRegularFileText(Kind kind)
{
    switch (kind) {
    case Kind::Folder: return Text::FileFolder;
    case Kind::Device: return Text::FileDevice;
    case Kind::Fifo: return Text::FileFifo;
    case Kind::Socket: return Text::FileSocket;
    case Kind::BrokenLink: return Text::FileBrokenLink;
    case Kind::NotRegular: return Text::FileNotRegular;
    default: return std::nullopt;
    }
}

}  // namespace core
