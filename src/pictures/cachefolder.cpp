/*
 * Derives the cache path from the program folder and empties that folder only. clearCacheFolder
 * works the path out again and compares it before the recursive removal starts, then recreates the
 * folder.
 */
#include "pictures/cachefolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace quorvane::pictures {
namespace {

// Removes the content of a folder without following links; counts what stays.
int removeContent(const QString& folder) {
    int failed = 0;
    const QDir dir(folder);
    const auto entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entries) {
        // A link to a folder goes to the remove branch, so its target keeps its content.
        if (e.isDir() && !e.isSymLink()) {
            failed += removeContent(e.filePath());
            // Content goes first because rmdir takes only empty folders. One stuck file in a/b
            // counts 3: itself, b and a.
            if (!QDir().rmdir(e.filePath())) ++failed;
        } else if (!QFile::remove(e.filePath())) {
            ++failed;
        }
    }
    return failed;
}

} // namespace

QString cacheFolder(const QString& programFolder) {
    if (programFolder.isEmpty() || !QDir::isAbsolutePath(programFolder)) return {};
    return QDir::cleanPath(programFolder + QStringLiteral("/cache"));
}

ClearResult clearCacheFolder(const QString& programFolder, const QString& folder) {
    ClearResult result;
    const QString ours = cacheFolder(programFolder);
    const QFileInfo info(folder);
    if (ours.isEmpty() || QDir::cleanPath(folder) != ours || info.isSymLink() ||
        (info.exists() && !info.isDir())) {
        result.refused = true;
        return result;
    }
    if (info.exists()) {
        result.failed = removeContent(ours);
        // Skipped after earlier failures, which already explain why the folder stays.
        if (result.failed == 0 && !QDir().rmdir(ours)) ++result.failed;
    }
    QDir().mkpath(ours);
    return result;
}

} // namespace quorvane::pictures
