// SPDX-License-Identifier: MIT
#include "core/safe_file.h"

namespace core {

std::string describe(const WriteFailure& failure)
{
    switch (failure.kind) {
    case WriteFailure::Kind::Folder: return "it is a folder";
    case WriteFailure::Kind::Device: return "it is a device, not a regular file";
    case WriteFailure::Kind::Fifo: return "it is a named pipe (FIFO), not a regular file";
    case WriteFailure::Kind::Socket: return "it is a socket, not a regular file";
    case WriteFailure::Kind::BrokenLink: return "it is a symbolic link to nothing";
    case WriteFailure::Kind::NotRegular: return "it is not a regular file";
    case WriteFailure::Kind::System: break;
    }
    return failure.detail;
}

}  // namespace core
