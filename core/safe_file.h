// SPDX-License-Identifier: MIT
#pragma once
// Writing a whole file so that its path holds either the old content or all of
// the new one, never a part, and never writes through anything but a regular file.
//
//   the target may be a regular file, a symbolic link to one (the file it names
//   is replaced, the link stays), or missing (it is created); a folder, device,
//   FIFO, socket or a link to nothing is refused untouched;
//   a file the user may not write is refused as read-only ("plik tylko do
//   odczytu"), and one of another owner is never taken over (replacing it would
//   make it the user's), even when its folder would let it be replaced;
//   the bytes go into a new file beside the target, created exclusively under a
//   short random name whatever the target's length (".nity-XXXXXXXXXXXX.tmp":
//   hidden, and named so that no one takes it for a data file or a note), flushed
//   to the disk, then renamed over the target; a replaced file keeps its permissions;
//   on POSIX, SIGINT or SIGTERM while it is written removes the new file and
//   then ends the program as it would have (a signal the program ignores
//   changes nothing); on Windows a read-only file is the one marked so.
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
        ReadOnly,    // the user may not write it
        OtherOwner,  // it belongs to another user, whom a new file would not keep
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

// The reason in one line in the language in use, e.g. "to jest folder, nie
// plik", "nie można utworzyć pliku obok niego: Permission denied" (the
// system's own reason stays as the system gives it).
std::string describe(const WriteFailure& failure);

// `path`: UTF-8 on Windows, the file system's bytes elsewhere. Nothing on success.
std::optional<WriteFailure> writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace core
