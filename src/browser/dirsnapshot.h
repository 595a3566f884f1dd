#pragma once
// One folder read from disk in one pass: its subfolders and its files with size, time stamp and
// picture. Every list of a pane (the File View list, the classic folder and file lists, the
// selection queries) works from the same snapshot, so they never disagree.
//
// Names are the folder's own bytes as text (platform/fsnames.h): a name that is not valid UTF-8
// keeps its odd bytes, so every command acts on the entry listed, never on a name its shown
// text spells; the lists show those bytes as U+FFFD.
#include <QString>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace quorvane {

struct DirEntry {
    static constexpr qint64 kNoTime = std::numeric_limits<qint64>::min();

    QString name;
    qint64 size = -1;          // bytes; -1 when unknown (a broken link, an entry that vanished)
    qint64 mtimeMs = kNoTime;  // last change, milliseconds since the epoch
    int icon = 3;              // 1 for folders; 3..11 by ending for files

    bool hasTime() const { return mtimeMs != kNoTime; }
};

struct DirSnapshot {
    QString folder;                // absolute, clean; no closing "/" except the root itself
    std::vector<DirEntry> folders; // in name order
    std::vector<DirEntry> files;   // in name order

    bool isRoot() const { return folder == QLatin1String("/"); }
};

struct SnapshotOptions {
    // Entries whose name starts with "." stay out unless this is set (they are the hidden
    // files of this system, as hidden and system files were kept out of the classic lists).
    bool showHidden = false;
};

// Reads a folder: one directory pass and one stat per entry. A link to a folder is a folder;
// a broken link is a file without size or time. nullopt when the path is no folder or the
// folder cannot be listed.
std::optional<DirSnapshot> readSnapshot(const QString& path, const SnapshotOptions& options = {});

// The name order of every list: without regard to case by the user's collation, then by the
// exact text so that names differing only in case keep a fixed order.
void sortByName(std::vector<DirEntry>& entries);

} // namespace quorvane
