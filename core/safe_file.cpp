// SPDX-License-Identifier: MIT
#include "core/safe_file.h"

#include "core/file_kind_text.h"
#include "core/texts.h"

#include <utility>

namespace core {

// The results are string literals, so the pointer stays valid and is not to be freed.
const char* stepText(WriteFailure::Step step)
{
    using Step = WriteFailure::Step;
    switch (step) {
    case Step::None: break;
    case Step::EmptyName: return "cannot use an empty file name";
    case Step::FollowLink: return "cannot follow the link";
    case Step::LookAt: return "cannot look at it";
    case Step::CreateBeside: return "cannot create a file beside it";
    case Step::Write: return "cannot write";
    case Step::WriteToDisk: return "cannot write to the disk";
    case Step::Replace: return "cannot replace it";
    }
    // Step::None ends here too, and so reads like Step::Write.
    return "cannot write";
}

WriteFailure systemFailure(WriteFailure::Step step, std::string reason)
{
    // Built before the next line moves `reason` away. Replace with "Permission denied" gives
    // "cannot replace it: Permission denied".
    std::string detail = std::string(stepText(step)) + ": " + reason;
    return {WriteFailure::Kind::System, std::move(detail), step, std::move(reason)};
}

namespace {

// The counterpart of stepText for the language in use, with the same fallback: a new step needs a
// case in both.
Text stepKey(WriteFailure::Step step)
{
    using Step = WriteFailure::Step;
    switch (step) {
    case Step::None: break;
    case Step::EmptyName: return Text::StepEmptyName;
    case Step::FollowLink: return Text::StepFollowLink;
    case Step::LookAt: return Text::StepLookAt;
    case Step::CreateBeside: return Text::StepCreateBeside;
    case Step::Write: return Text::StepWrite;
    case Step::WriteToDisk: return Text::StepWriteToDisk;
    case Step::Replace: return Text::StepReplace;
    }
    return Text::StepWrite;
}

}  // namespace

// Kinds with a fixed text are answered first; whatever is left is described by its step and
// reason.
std::string describe(const WriteFailure& failure)
{
    using Kind = WriteFailure::Kind;
    if (const auto kind = notRegularFileText(failure.kind)) return std::string(text(*kind));
    if (failure.kind == Kind::ReadOnly) return std::string(text(Text::FileReadOnly));
    if (failure.kind == Kind::OtherOwner) return std::string(text(Text::FileOtherOwner));
    // `detail` is not used here because its step is always in English; the line is put together
    // again from the translated step and the untouched reason.
    return std::string(text(stepKey(failure.step))).append(": ").append(failure.reason);
}

}  // namespace core
