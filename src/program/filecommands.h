#pragma once
// What the rest of the program needs of the file and folder commands. They act on the active
// pane's selection and use the passive pane as the destination.
#include <QString>

namespace quorvane {

class IFileCommands {
public:
    virtual ~IFileCommands() = default;

    virtual void cmd_CopyFiles() = 0;
    // Moves the active pane's selected files; target "" lets the command ask (the passive pane's
    // folder first), a folder path moves them there (a drop).
    virtual void cmd_MoveFiles(const QString& target) = 0;
    // To the trash (cmd_DeleteFiles) or for good (cmd_Kill).
    virtual void cmd_DeleteFiles() = 0;
    virtual void cmd_Kill() = 0;
    // Renames the active pane's selection (names, endings, folders).
    virtual void cmd_Rename() = 0;
    // The properties of a file or folder (Alt+Enter).
    virtual void showProperties(const QString& path) = 0;
};

} // namespace quorvane
