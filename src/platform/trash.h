#pragma once
// The freedesktop trash, on names as bytes. An entry on the home trash's device goes to the home
// trash; one on another file system to that volume's trash, "<top>/.Trash/<uid>" (".Trash" a real
// folder with the sticky bit) or else "<top>/.Trash-<uid>". Its record "info/<name>.trashinfo" is
// made first, under a name no other record holds (O_EXCL), written whole and flushed; only then is
// the entry renamed into "files/<name>". The record's Path is the original place percent-encoded
// byte by byte, so any name (a "%", a newline, bytes that are not UTF-8) is given back exactly:
// absolute in the home trash, relative to the volume's top folder in a volume's trash.
// A failure leaves the entry where it was and no record behind. Standard library and POSIX only.
#include <string>
#include <string_view>

#include <sys/types.h>

namespace quorvane::trash {

// The step a move to the trash failed at.
enum class Step {
    None,        // no failure
    Source,      // the entry or its folder could not be found
    TrashFolder, // no trash folder on the entry's file system could be used or made
    Record,      // the record could not be made or written
    Move,        // the entry could not be renamed into the trash
};

struct Outcome {
    Step failed = Step::None;
    int err = 0;         // errno of the failing call
    std::string trash;   // the trash folder used
    std::string entry;   // where the entry is now: "<trash>/files/<name>"
    std::string record;  // its record: "<trash>/info/<name>.trashinfo"
    bool ok() const { return failed == Step::None; }
};

// A short English text for a failed outcome, for messages.
std::string describe(const Outcome& o);

// Moves `path` (a file, a folder or a link, which is never followed) into the trash; `homeTrash`
// is the home trash, "$XDG_DATA_HOME/Trash", made when needed (its parent folder must exist), as
// are "files" and "info".
Outcome moveToTrash(const std::string& path, const std::string& homeTrash);

// Percent-encodes every byte of a path except letters, digits, "-._~!*'()" and "/".
std::string encodePath(std::string_view path);

// The top folder of the file system that holds `realFolder` (a path without links): the highest
// folder above it, or itself, on the same device.
std::string topFolderOf(const std::string& realFolder);

// The trash of the volume whose top folder is `top`, for the user `uid`: "<top>/.Trash/<uid>"
// when "<top>/.Trash" is a folder (not a link) with the sticky bit, else "<top>/.Trash-<uid>";
// each made when missing, and used only when it is a folder of that user's and not a link.
// Empty, with the errno in *err, when neither can be used.
std::string volumeTrash(const std::string& top, uid_t uid, int* err);

} // namespace quorvane::trash
