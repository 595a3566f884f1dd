#include "fileops/transfer.h"

#include "core/paths.h"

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
            run.failed.push_back({source, {Status::NotFound, 0}});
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
            run.failed.push_back({source, r});
        }
    }
    return run;
}

} // namespace quorvane::fileops
