#include "ffformats/endings.h"

#include "core/cp1252.h"

#include <string>

namespace quorvane::ff {

FFEnding ffEnding(std::string_view fileName) {
    const std::string e = cp1252::lower(fileName.size() >= 4 ? fileName.substr(fileName.size() - 4) : fileName);
    for (const FFEndingRow& row : kFFEndings)
        if (row.ending == e) return row.kind;
    return FFEnding::Other;
}

} // namespace quorvane::ff
