#pragma once
// The writers by target format, as the conversion and the library converter choose them.
#include "ffformats/filter_record.h"
#include "ffformats/text_helpers.h"
#include "ffformats/write8bf.h"

#include <string>

namespace quorvane::ff {

// What a conversion writes with: the plug-in writer's options and files.
struct ConvertWriters {
    WriterOptions plugin{};
    WriterContext context{};
};

// The Convert dialog's list texts, in DestType order.
inline constexpr const char* kDestTypeNames[] = {"Photoshop FF Plugin", "Premiere FF Plugin", "Premiere TF Plugin",
                                                 "AFS File", "PFF File", "Text File"};

// Premiere FF, Premiere TF and PFF: formats this program reads but has no writer for.
bool targetWritesNothing(int destType);

// The name of the file the writer of `destType` writes for the record (GetFilname with the
// plug-in writer's own choice of ".bin").
std::string targetFileName(int destType, const std::string& fileName, const ConvertWriters& writers);

// Writes the record into `folder` with the writer of `destType`: the plug-in writer (not as the
// preview), the .afs writer, or the text writer without presets.
WriteResult writeRecord(int destType, FilterRecord& rec, const std::string& folder, const ConvertWriters& writers);
// The file writeRecord would write, made but not written: a command refuses what cannot be
// written before it asks about overwriting.
PreparedWrite prepareRecord(int destType, const FilterRecord& rec, const std::string& folder,
                            const ConvertWriters& writers, TargetCheck check = TargetCheck::Now);

// "Use Filter Name as File Name": the title without ".", "\", "/" and ":" (and blanks with
// `noBlanks`, as the clipboard conversion names its target); "-NoName" when nothing is left, so
// no target becomes a hidden file named only by its ending.
std::string nameFromTitle(const std::string& title, bool noBlanks);

} // namespace quorvane::ff
