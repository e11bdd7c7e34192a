// SPDX-License-Identifier: MIT
#include "core/safe_file.h"

#include <utility>

namespace core {

// Puts a failed write into English words. systemFailure joins the step's phrase and the system's
// reason into `detail`; describe returns that text for a System failure and a fixed sentence for
// the other kinds, whose `detail` it does not read.
const char* stepText(WriteFailure::Step step)
{
    using Step = WriteFailure::Step;
    switch (step) {
    // None shares the general phrase after the switch, as would a value outside the enum.
    case Step::None: break;
    case Step::EmptyName: return "cannot use an empty file name";
    case Step::FollowLink: return "cannot follow the link";
    case Step::LookAt: return "cannot look at it";
    case Step::CreateBeside: return "cannot create a file beside it";
    case Step::Write: return "cannot write";
    case Step::WriteToDisk: return "cannot write to the disk";
    case Step::Replace: return "cannot replace it";
    }
    return "cannot write";
}

WriteFailure systemFailure(WriteFailure::Step step, std::string reason)
{
    // Must be built before `reason` is moved into the result, as a moved-from string has no
    // dependable content.
    std::string detail = std::string(stepText(step)) + ": " + reason;
    return {WriteFailure::Kind::System, std::move(detail), step, std::move(reason)};
}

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
