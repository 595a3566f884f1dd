#include "ffformats/convert.h"

#include "ffformats/afs.h"
#include "ffformats/filter_text.h"

namespace quorvane::ff {

bool targetWritesNothing(int destType) {
    return destType == DestPremiere || destType == DestTransition || destType == DestPFF;
}

std::string targetFileName(int destType, const std::string& fileName, const ConvertWriters& writers) {
    return GetFilname(destType, fileName, destType == DestPlugin && writesMacForm(writers.plugin));
}

WriteResult writeRecord(int destType, FilterRecord& rec, const std::string& folder, const ConvertWriters& writers) {
    return writePrepared(prepareRecord(destType, rec, folder, writers, TargetCheck::AtWrite), rec);
}

PreparedWrite prepareRecord(int destType, const FilterRecord& rec, const std::string& folder,
                            const ConvertWriters& writers, TargetCheck check) {
    switch (destType) {
    case DestPlugin: return prepare8bf(rec, folder, writers.plugin, writers.context, false, check);
    case DestAFS: return prepareAfs(rec, folder, check);
    case DestText: return prepareTXT(rec, folder, nullptr, check);
    default: break;
    }
    PreparedWrite none;
    none.result.status = WriteStatus::Skipped;
    none.result.message = destType >= 0 && destType <= DestText
                              ? std::string(kDestTypeNames[destType]) + " files cannot be written."
                              : "There is no such target format.";
    return none;
}

std::string nameFromTitle(const std::string& title, bool noBlanks) {
    std::string name = title;
    if (noBlanks) RemoveChars(name);
    else RemoveCharsNoSpace(name);
    if (name.find_first_not_of(' ') == std::string::npos) return "-NoName";
    return name;
}

} // namespace quorvane::ff
