#include "fileops/transfer.h"

#include "core/paths.h"

#include <cerrno>
#include <unordered_set>

namespace quorvane::fileops {

std::vector<std::string> uniquePaths(const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    for (const std::string& p : paths)
        if (!p.empty() && seen.insert(p).second) out.push_back(p);
    return out;
}

std::string targetIn(const std::string& folder, const std::string& source) {
    std::string out = folder;
    if (out.empty() || out.back() != '/') out += '/';
    return out + paths::GetFileName(source);
}

namespace {

// The folder of an entry, as the user names it: without the closing "/".
std::string folderOf(const std::string& path) {
    std::string folder = paths::GetFilePath(path);
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

} // namespace

std::string describe(const TransferFailure& f) {
    const Result& r = f.result;
    // A folder that refuses this user: said of the folder, the place the user can change.
    auto why = [&r](const std::string& folder) {
        if (r.status == Status::Denied && r.err != EROFS) return "no permission to write in " + folder;
        if (r.err == EROFS) return folder + " is on a read-only file system";
        return describe(r);
    };
    switch (r.where) {
    case Where::Target: return f.target + " could not be written: " + describe(r);
    case Where::TargetFolder: return f.target + " could not be written: " + why(folderOf(f.target));
    case Where::SourceFolder:
        return f.source + " could not be taken out of its folder: " + why(folderOf(f.source));
    case Where::Source:
        if (r.status == Status::NotFound) return f.source + ": " + describe(r);
        return f.source + " could not be read: " + describe(r);
    case Where::Unknown: break;
    }
    return f.source + ": " + describe(r);
}

TransferRun transfer(TransferKind kind, const std::vector<std::string>& sources, const std::string& folder,
                     const TransferHooks& hooks) {
    TransferRun run;
    const std::vector<std::string> list = uniquePaths(sources);
    const int total = static_cast<int>(list.size());
    for (int i = 0; i < total; ++i) {
        if (hooks.stop && hooks.stop(i, total)) {
            run.cancelled = true;
            break;
        }
        const std::string& source = list[static_cast<size_t>(i)];
        const std::string target = targetIn(folder, source);
        if (!entryExists(source)) {
            run.failed.push_back({source, target, {Status::NotFound, 0, Where::Source}});
            continue;
        }
        if (sameFile(source, target)) {
            run.skipped.push_back(source);
            run.sameFile.push_back(source);
            continue;
        }
        bool replace = false;
        if (entryExists(target)) {
            const Existing answer = hooks.existing ? hooks.existing(source, target) : Existing::Skip;
            if (answer == Existing::Cancel) {
                run.cancelled = true;
                break;
            }
            if (answer == Existing::Skip) {
                run.skipped.push_back(source);
                continue;
            }
            replace = true;
        }
        const Result r = kind == TransferKind::Copy ? copyFile(source, target, replace, hooks.progress)
                                                     : moveFile(source, target, replace, hooks.progress);
        if (r.ok()) {
            run.done.push_back(source);
        } else if (r.status == Status::SameFile) {
            run.skipped.push_back(source);
            run.sameFile.push_back(source);
        } else {
            run.failed.push_back({source, target, r});
        }
    }
    return run;
}

} // namespace quorvane::fileops
