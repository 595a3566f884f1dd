// Reading a Filter Factory-made plug-in: the size picks the layout, the signature confirms it, and
// every field is read at the table's positions, never beyond its room.
#include "ffformats/expressions.h"
#include "ffformats/ff_layout.h"
#include "ffformats/field_rooms.h"
#include "ffformats/file_io.h"
#include "ffformats/listed_names.h"
#include "ffformats/readers.h"

#include <algorithm>

namespace quorvane::ff {
namespace {

// A Macintosh length-prefixed text: read to the first 0, then cut to the length byte.
std::string macText(ByteView file, FilePos lengthPos) {
    std::string text = bytes2string2(file, lengthPos + 1, kMacTextRoom);
    const std::size_t length = file.byte(lengthPos);
    if (text.size() > length) text.resize(length);
    return text;
}

// A Macintosh text with its line breaks kept.
std::string macTextLines(ByteView file, FilePos lengthPos) {
    return bytes2stringLines(file, lengthPos + 1, file.byte(lengthPos));
}

std::uint32_t largestReadSize() {
    const auto sizes = sizesFor(SizeUser::Read8bf);
    return *std::max_element(sizes.begin(), sizes.end());
}

} // namespace

ReadResult Read8bfBytes(std::string_view file, const std::string& fname, bool silent, bool optimize,
                        FilterRecord& rec, const ReaderOptions& options) {
    IniVars(rec);
    rec.FileName = pathToFileName(fname);
    const FFLayout* layout = identifyFFPlugin(file, SizeUser::Read8bf);
    if (!layout) return ReadResult::failure(ReadStatus::NotRecognised, "not a plug-in made by Filter Factory");
    const FFLayout& l = *layout;
    const ByteView v(file);
    // Texts of a Macintosh plug-in are length-prefixed; Windows texts end at their 0 byte.
    auto parmText = [&](FilePos pos) { return l.mac() ? macText(v, pos) : bytes2string2(v, pos, kParmTextRoom); };

    if (l.blankSignature) {
        rec.Title = bytes2string2(v, l.parmTitlePos(), kParmTextRoom);
        rec.Category = listedPluginCategory(bytes2string2(v, l.parmCategoryPos(), kParmTextRoom));
    } else if (l.mac()) {
        rec.Title = macText(v, l.nameLenPos);
        rec.Category = listedPluginCategory(macText(v, l.categoryLenPos));
    } else {
        rec.Title = bytes2string2(v, l.nameTextPos(), kNameRoom);
        // The field as the catalogue lists it and Change Category finds it.
        rec.Category = listedFieldCategory(file, l);
    }

    if (!silent) {
        rec.Copyright = !options.keepCopyrightLines ? parmText(l.copyrightPos())
                        : l.mac() ? macTextLines(v, l.copyrightPos())
                                  : bytes2stringLines(v, l.copyrightPos(), kParmTextRoom);
        rec.Author = parmText(l.authorPos());
        // A flag counts only when its byte is exactly 1; map and slider labels are independent.
        for (int i = 0; i < 4; ++i)
            if (v.byte(l.numberByte(l.mapFlagPos(i))) == 1) rec.MapLabel[i] = parmText(l.mapLabelPos(i));
        for (int k = 0; k < 8; ++k)
            if (v.byte(l.numberByte(l.sliderFlagPos(k))) == 1) rec.CtlLabel[k] = parmText(l.sliderLabelPos(k));
        for (int k = 0; k < 8; ++k) rec.CtlValue[k] = v.byte(l.numberByte(l.sliderValuePos(k)));
        for (int c = 0; c < 4; ++c) rec.code(c) = bytes2string(v, l.codePos(c), kCodeRoom);
    }
    if (optimize) OptimizeCode(rec, options.noFFOptimize);
    rec.pFlag = true;
    return ReadResult::success();
}

ReadResult Read8bf(const std::string& diry, const std::string& fname, bool silent, bool optimize,
                   FilterRecord& rec, const ReaderOptions& options) {
    IniVars(rec);
    rec.FileName = pathToFileName(fname);
    const std::string path = joinPath(diry, fname);
    const auto size = regularFileSize(path);
    if (!size) return ReadResult::failure(ReadStatus::Missing, "the file does not exist");
    // Only the exact sizes are plug-ins of ours to read; anything else is not even opened.
    if (!sizeRecognised(SizeUser::Read8bf, *size))
        return ReadResult::failure(ReadStatus::NotRecognised, "not a plug-in made by Filter Factory");
    std::string bytes;
    if (ReadResult r = readInputFile(path, largestReadSize(), bytes, "not a plug-in made by Filter Factory"); !r) return r;
    return Read8bfBytes(bytes, fname, silent, optimize, rec, options);
}

std::optional<FFListing> ReadFFListing(std::string_view file, SizeUser user) {
    const FFLayout* layout = identifyFFPlugin(file, user);
    if (!layout) return std::nullopt;
    FilterRecord rec;
    if (!Read8bfBytes(file, {}, true, false, rec, {})) return std::nullopt;
    FFListing listing{rec.Title, rec.Category};
    if (layout->categoryLenPos) {
        listing.categoryPos = layout->categoryTextPos();
        // The writer's rooms: the file's own properties where it has them, the layout table's in
        // a file that holds the fields without a library around them (our templates' copies).
        listing.categoryMaxChars = templateTextRooms(file, *layout).category.maxChars.value_or(0);
    }
    return listing;
}

} // namespace quorvane::ff
