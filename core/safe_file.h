// SPDX-License-Identifier: MIT
#pragma once
// Writing a whole file so that its path holds either the old content or all of
// the new one, never a part, and never writes through anything but a regular file.
//
//   the target may be a regular file, a symbolic link to one (the file it names
//   is replaced, the link stays), or missing (it is created); a folder, device,
//   FIFO, socket or a link to nothing is refused untouched;
//   the bytes go into a new file beside the target, created exclusively under a
//   random name (never through a planted link), flushed to the disk, then renamed
//   over the target; a replaced file keeps its permissions.
//
// One source file per platform defines writeFileAtomically.
#include <optional>
#include <string>
#include <string_view>

namespace core {

struct WriteFailure {
    enum class Kind {
        Folder,      // the target is a folder
        Device,      // a character or block device
        Fifo,        // a named pipe
        Socket,
        BrokenLink,  // a symbolic link to nothing
        NotRegular,  // any other kind of file
        System,      // the system refused a step: `detail` says which and why
    };
    // For System: the step the system refused.
    enum class Step {
        None,
        EmptyName,     // "cannot use an empty file name"
        FollowLink,    // "cannot follow the link"
        LookAt,        // "cannot look at it"
        CreateBeside,  // "cannot create a file beside it"
        Write,         // "cannot write"
        WriteToDisk,   // "cannot write to the disk"
        Replace,       // "cannot replace it"
    };
    Kind kind;
    std::string detail;  // for System: the step and the system's reason, e.g. "cannot rename: Permission denied"
    Step step = Step::None;
    std::string reason;  // for System: the system's reason alone, e.g. "Permission denied"
};

// The step in English, as `detail` begins with it.
const char* stepText(WriteFailure::Step step);

// A System failure of `step` for the system's `reason`.
WriteFailure systemFailure(WriteFailure::Step step, std::string reason);

// The reason in one English line, e.g. "it is a folder", "cannot create a file
// beside it: Permission denied".
std::string describe(const WriteFailure& failure);

// `path`: UTF-8 on Windows, the file system's bytes elsewhere. Nothing on success.
std::optional<WriteFailure> writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace core
