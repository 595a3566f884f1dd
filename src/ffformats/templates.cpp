#include "ffformats/templates.h"

#include "ffformats/byte_io.h"
#include "ffformats/ff_layout.h"
#include "ffformats/file_io.h"
#include "ffformats/write8bf.h"

namespace quorvane::ff {
namespace {

// At the very start, where no field of any layout lies: tells our stand-ins apart from Adobe's.
constexpr std::string_view kStandInId = "QVFFSTUB";
constexpr std::string_view kTitle = "Untitled";
constexpr std::string_view kCategory = "Filter Factory";
constexpr std::string_view kCodes[] = {"r", "g", "b", "a"};

} // namespace

const char* templateFileName(TemplateKind kind) {
    return kind == TemplateKind::Photo30 ? kPhoto30Name : kPhoto304Name;
}

std::string makeTemplate(TemplateKind kind) {
    const FFLayout& l = *layoutForSize(kind == TemplateKind::Photo30 ? 57344 : 49152);
    std::string file(l.fileSize, '\0'); // every room zero-filled; the last byte stays 0
    ByteBuffer b(file);
    b.putBytes(1, kStandInId);
    string2bytes(b, kSignatures[0], l.signaturePos);
    b.putByte(l.nameLenPos, static_cast<std::uint8_t>(kTitle.size()));
    string2bytes(b, kTitle, l.nameTextPos());
    b.putByte(l.categoryLenPos, static_cast<std::uint8_t>(kCategory.size()));
    string2bytes(b, kCategory, l.categoryTextPos());
    b.putLE16(l.modeWordPos, 16);
    b.putLE32(l.parmStart(), 8296);   // size of the parameter block
    b.putLE32(l.standalonePos(), 1);  // a finished filter, not the editor
    b.putLE32(l.showDialogPos(), 0);  // no dialog unless the writer asks for one
    string2bytes(b, kCategory, l.parmCategoryPos());
    string2bytes(b, kTitle, l.parmTitlePos());
    for (int c = 0; c < 4; ++c) string2bytes(b, kCodes[c], l.codePos(c)); // the identity filter
    return file;
}

bool writeTemplateFile(TemplateKind kind, const std::string& folder, std::string& error) {
    return writeFileAtomically(joinPath(folder, templateFileName(kind)), makeTemplate(kind), error);
}

bool installTemplates(const std::string& programFolder, std::string& error, bool replaceExisting) {
    for (TemplateKind kind : {TemplateKind::Photo30, TemplateKind::Photo304}) {
        const auto existing = findNoCase(programFolder, templateFileName(kind));
        if (existing && !replaceExisting) continue;
        const std::string path = existing ? *existing : joinPath(programFolder, templateFileName(kind));
        if (!writeFileAtomically(path, makeTemplate(kind), error)) return false;
    }
    return true;
}

bool preparePreviewPlugin(const std::string& programFolder, const std::string& previewFolder) {
    const auto source = findNoCase(programFolder, kPhoto30Name);
    std::string bytes;
    if (!source || readWholeFile(*source, 1 << 20, bytes) != FileReadStatus::Ok) return false;
    const std::string folder = previewFolder.empty() ? programFolder : previewFolder;
    const auto existing = findNoCase(folder, kPreviewPluginName);
    const std::string target = existing ? *existing : joinPath(folder, kPreviewPluginName);
    setShowDialog(bytes, false); // a template of another layout is copied as it is
    std::string error;
    return writeFileAtomically(target, bytes, error);
}

} // namespace quorvane::ff
