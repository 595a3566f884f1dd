#pragma once
// The preview cache folder, "cache" in the per-user program folder. Nothing writes to it any
// more; clearing it removes what an older version left there.
#include <QString>

namespace quorvane::pictures {

// The cache folder of a program folder: absolute, named "cache", directly inside it. "" when
// the program folder is not an absolute path.
QString cacheFolder(const QString& programFolder);

struct ClearResult {
    bool refused = false; // the path was not our cache folder: nothing was touched
    int failed = 0;       // entries that could not be removed
};
// Removes the cache folder with its content (links are removed, never followed) and makes it
// again empty. Refuses any folder that is not cacheFolder(programFolder) or that is a link.
ClearResult clearCacheFolder(const QString& programFolder, const QString& folder);

} // namespace quorvane::pictures
