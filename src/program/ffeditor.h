#pragma once
// What the rest of the program needs of the Filter Factory editor.
#include <QString>

namespace quorvane {

class IFFEditor {
public:
    virtual ~IFFEditor() = default;

    // Opens a file in the editor (LoadintoFFEditor). With alreadyLoaded the shared filter record
    // already holds the file (a ".txt" read by the caller). False when nothing here can show it
    // (the desktop then opens the file).
    virtual bool LoadintoFFEditor(const QString& path, bool alreadyLoaded) = 0;
    // A ".txt" file: true when it was read as a Filter Factory source and shown in the editor.
    virtual bool openTextSource(const QString& path) = 0;
    // An entry of a Filter Factory library (the FFL View): the entry that starts at the 1-based
    // byte position `entryPos` of the library file. False when it cannot be read as a filter.
    virtual bool openLibraryEntry(const QString& libraryPath, qint64 entryPos) = 0;
    // Shows the shared filter record in the editor.
    virtual void showRecord() = 0;
    // Loads the editor window without showing it ("Load all components on startup").
    virtual void loadHidden() = 0;
    virtual void showEditor() = 0;
    virtual void hideEditor() = 0;
    // The Preferences chose another interface file; "OFF" is the original editor.
    virtual void interfaceChosen(const QString& file) = 0;
    // The preview picture changed: the editor's preview follows it.
    virtual void previewPictureChanged(const QString& path) = 0;
};

} // namespace quorvane
