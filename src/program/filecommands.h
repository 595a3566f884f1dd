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
    // The Folders menu: the selected folders for good, the active pane's folder renamed, a new
    // folder in it, and a folder moved (target "" : into the passive pane's folder).
    virtual void cmd_KillDir() = 0;
    virtual void cmd_RenameFolder() = 0;
    virtual void cmd_MakeDir() = 0;
    virtual void cmd_MoveDir(const QString& target) = 0;
    // Commands > "Properties": the selected file's, or the selected folder's.
    virtual void cmd_FileInformation() = 0;
    // The properties of a file or folder (Alt+Enter).
    virtual void showProperties(const QString& path) = 0;
};

} // namespace quorvane
