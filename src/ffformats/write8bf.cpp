#include "ffformats/write8bf.h"

#include "core/cp1252.h"
#include "core/vb.h"
#include "core/wording.h"
#include "ffformats/byte_io.h"
#include "ffformats/expressions.h"
#include "ffformats/field_rooms.h"
#include "ffformats/file_io.h"
#include "ffformats/listed_names.h"
#include "ffformats/source_text.h"
#include "ffformats/text_helpers.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <random>

namespace quorvane::ff {
namespace {

constexpr std::string_view kDemoSuffix = " Demo...";
// A Macintosh length-prefixed text must leave room for its length byte and the closing 0.
constexpr std::size_t kMacTextMaxChars = kMacTextRoom - 1;
constexpr std::size_t kParmTextMaxChars = kParmTextRoom - 1;
// Larger than every plug-in size of the layout table.
constexpr std::uint64_t kMaxTemplateSize = 1 << 20;

bool endsWith(std::string_view s, std::string_view tail) { return s.ends_with(tail); }

std::string channelName(int c) {
    static constexpr const char* kNames[] = {"red", "green", "blue", "alpha"};
    return kNames[c];
}

// A label shortened for a Macintosh slot when it is longer than 10 characters. The bare label is
// shortened (so a final ":" goes and the last word can match the table), from a copy: the record's
// label stays as the user wrote it.
std::string macLabel(const std::string& label) {
    if (label.size() <= 10) return label;
    std::string copy = label;
    return RemoveVocals(copy);
}

// The about text of the 49664-byte layout: "Author (Copyright)", cut to 57 characters and "..."
// when author and copyright together have 60 characters or more.
std::string aboutText(const FilterRecord& rec) {
    if (rec.Author.size() + rec.Copyright.size() < 60) return rec.Author + " (" + rec.Copyright + ")";
    return (rec.Author + " (" + rec.Copyright).substr(0, 57) + "...";
}

// Collects the first text that does not fit its field.
class RoomCheck {
public:
    void check(const std::string& text, std::size_t maxChars, const std::string& field) {
        if (failed_ || text.size() <= maxChars) return;
        failed_ = true;
        message_ = "The " + field + " is longer than the " + chars(maxChars) + " its field holds (" + chars(text.size()) +
                   ").";
    }
    // An expression is measured as it is stored: in a Windows plug-in each of its line ends takes
    // two characters (CR LF), which the user, who sees one per line, is told with the cut to make.
    void checkExpression(const std::string& typed, const std::string& stored, const std::string& field) {
        if (failed_ || stored.size() <= kCodeMaxChars) return;
        const std::string asTyped = withLineEnds(typed, "\n");
        if (stored.size() <= asTyped.size()) return check(stored, kCodeMaxChars, field);
        failed_ = true;
        const auto lineEnds = std::count(asTyped.begin(), asTyped.end(), '\n');
        const std::string ends =
            lineEnds == 1 ? std::string("its line end is") : "each of its " + std::to_string(lineEnds) + " line ends is";
        message_ = "The " + field + " is longer than the " + chars(kCodeMaxChars) +
                   " its field holds: in the plug-in it takes " + chars(stored.size()) + " (" +
                   std::to_string(asTyped.size()) + " as typed), because " + ends +
                   " stored there as two characters. Shorten it by " + chars(stored.size() - kCodeMaxChars) + ".";
    }
    bool failed() const { return failed_; }
    const std::string& message() const { return message_; }

private:
    static std::string chars(std::size_t n) {
        return wording::counted(static_cast<long long>(n), "character", "characters");
    }

    bool failed_ = false;
    std::string message_;
};

// Checks every text the layout will receive before a single byte is patched; the name and
// category fields by the template's own rooms, the expressions as `stored` holds them.
RoomCheck checkRooms(const FFLayout& l, const TextRooms& rooms, const FilterRecord& r, const FilterRecord& stored) {
    RoomCheck c;
    const std::size_t parmMax = l.mac() ? kMacTextMaxChars : kParmTextMaxChars;
    if (l.macNameLenPos) c.check(r.Title, kMacNameRoom, "title");
    if (l.nameLenPos) {
        c.check(r.Title, rooms.title, "title");
        c.check(r.Category, rooms.category, "category");
    }
    c.check(r.Category, parmMax, "category");
    c.check(r.Title, parmMax, "title");
    c.check(r.Copyright, parmMax, "copyright");
    c.check(r.Author, parmMax, "author");
    for (int i = 0; i < 4; ++i) {
        if (!r.MapLabel[i].empty()) {
            c.check(l.mac() ? macLabel(r.MapLabel[i]) : r.MapLabel[i], parmMax, "label of map " + std::to_string(i + 1));
            continue;
        }
        for (int k = 2 * i; k <= 2 * i + 1; ++k)
            c.check(l.mac() ? macLabel(r.CtlLabel[k]) : r.CtlLabel[k], parmMax,
                    "label of slider " + std::to_string(k + 1));
    }
    for (int ch = 0; ch < 4; ++ch) c.checkExpression(r.code(ch), stored.code(ch), channelName(ch) + " expression");
    return c;
}

// Writes the patches; each put is bounds-checked, and a template too short for its layout fails.
class Patcher {
public:
    Patcher(std::string& file, const FFLayout& l) : out_(file), l_(l) {}
    bool ok() const { return ok_; }

    void byte(FilePos pos, std::uint8_t v) { ok_ = out_.putByte(pos, v) && ok_; }
    void number(FilePos field, std::uint32_t v) { ok_ = (l_.mac() ? out_.putBE32(field, v) : out_.putLE32(field, v)) && ok_; }
    void le16(FilePos pos, std::uint16_t v) { ok_ = out_.putLE16(pos, v) && ok_; }
    void text(FilePos pos, std::string_view t) { ok_ = string2bytes(out_, t, pos) && ok_; }
    // A length byte (the low 8 bits of the length, which the room checks keep below 256) and the text.
    void lengthAndText(FilePos lengthPos, std::string_view t, std::string_view written) {
        byte(lengthPos, static_cast<std::uint8_t>(t.size() & 0xFF));
        text(lengthPos + 1, written);
    }
    // A PARM text: 0-ended in Windows layouts, length-prefixed in the Macintosh form.
    void parmText(FilePos pos, std::string_view t) {
        if (l_.mac()) lengthAndText(pos, t, t);
        else text(pos, t);
    }
    void macName(FilePos lengthPos, std::string_view t) {
        byte(lengthPos, static_cast<std::uint8_t>(t.size()));
        ok_ = out_.putBytes(lengthPos + 1, t) && ok_;
        if (t.size() < kMacNameRoom) byte(static_cast<FilePos>(lengthPos + 1 + t.size()), 0);
    }
    void utf16(FilePos pos, std::string_view t) {
        std::string bytes;
        for (char c : t) {
            const char32_t cp = cp1252::toUnicode(static_cast<unsigned char>(c)); // always in the BMP
            bytes.push_back(static_cast<char>(cp & 0xFF));
            bytes.push_back(static_cast<char>(cp >> 8));
        }
        bytes.append(2, '\0'); // a terminator, so no longer old text shows through
        ok_ = out_.putBytes(pos, bytes) && ok_;
    }

private:
    ByteBuffer out_;
    const FFLayout& l_;
    bool ok_ = true;
};

void patchMapsAndSliders(Patcher& p, const FFLayout& l, const FilterRecord& r) {
    // A used map stands for its pair of sliders, whose flags are then cleared.
    const std::string nuls(4, '\0');
    for (int i = 0; i < 4; ++i) {
        if (!r.MapLabel[i].empty()) {
            p.number(l.mapFlagPos(i), 1);
            if (l.mac()) {
                const std::string label = macLabel(r.MapLabel[i]);
                p.lengthAndText(l.mapLabelPos(i), label, r.MapLabel[i].size() > 10 ? label : label + nuls);
            } else {
                p.text(l.mapLabelPos(i), r.MapLabel[i]);
            }
            p.number(l.sliderFlagPos(2 * i), 0);
            p.number(l.sliderFlagPos(2 * i + 1), 0);
            continue;
        }
        for (int k = 2 * i; k <= 2 * i + 1; ++k) {
            if (r.CtlLabel[k].empty()) {
                p.number(l.sliderFlagPos(k), 0);
                continue;
            }
            p.number(l.sliderFlagPos(k), 1);
            if (l.mac()) {
                const std::string label = macLabel(r.CtlLabel[k]);
                p.lengthAndText(l.sliderLabelPos(k), label, r.CtlLabel[k].size() > 10 ? label : label + nuls);
            } else {
                p.text(l.sliderLabelPos(k), r.CtlLabel[k]);
            }
        }
        p.number(l.mapFlagPos(i), 0);
    }
}

std::function<double()> defaultRandom() {
    return [] {
        static thread_local std::mt19937 gen(std::random_device{}());
        return std::uniform_real_distribution<double>(0.0, 1.0)(gen);
    };
}

struct LoadedTemplate {
    std::string bytes;
    const FFLayout* layout = nullptr;
};

// Reads a template from the program folder (name in any case) and checks it.
std::optional<WriteResult> loadProgramTemplate(const std::string& folder, const char* name, LoadedTemplate& t) {
    // The name as written first; a lookup of the whole folder only when that is not there. A
    // batch writes every plug-in from the same template, read once while it stays unchanged.
    FileReadStatus read = readWholeFileKept(joinPath(folder, name), kMaxTemplateSize, t.bytes);
    if (read == FileReadStatus::Missing) {
        const auto path = findNoCase(folder, name);
        if (path) read = readWholeFileKept(*path, kMaxTemplateSize, t.bytes);
    }
    if (read != FileReadStatus::Ok)
        return WriteResult::failed(WriteError::TemplateMissing,
                                   std::string("The template \"") + name + "\" is missing from the program folder.");
    t.layout = templateLayout(t.bytes);
    if (!t.layout)
        return WriteResult::failed(WriteError::InvalidValue,
                                   std::string("The template \"") + name + "\" is damaged. " + kUnknownTemplateText);
    return std::nullopt;
}

// Picks the template by the options; a result means the write ends here.
std::optional<WriteResult> chooseTemplate(const WriterOptions& o, const WriterContext& ctx, LoadedTemplate& t) {
    if (o.usedFF == 1) return loadProgramTemplate(ctx.programFolder, kPhoto304Name, t);
    // The Macintosh form is a copy of the MacBinary plug-in chosen in the template box: the program
    // has no Macintosh template of its own.
    if (o.usedFF == 3 && !writesMacForm(o)) {
        std::string why = o.pluginTemplate.empty()
                              ? std::string()
                              : "The template \"" + o.pluginTemplate + "\" is no MacBinary Filter Factory plug-in. ";
        return WriteResult::failed(WriteError::InvalidValue, why + kMacTemplateText);
    }
    if ((o.usedFF == 2 || o.usedFF == 3) && !o.pluginTemplate.empty()) {
        const auto size = regularFileSize(o.pluginTemplate);
        if (!size)
            return WriteResult::failed(WriteError::TemplateMissing,
                                       "The plug-in template \"" + o.pluginTemplate + "\" does not exist.");
        if (!sizeRecognised(SizeUser::WriterTemplate, *size)) {
            WriteResult r;
            r.status = WriteStatus::Skipped;
            r.message = kUnknownTemplateText;
            return r;
        }
        if (readWholeFileKept(o.pluginTemplate, *size, t.bytes) != FileReadStatus::Ok)
            return WriteResult::failed(WriteError::PathAccess,
                                       "The plug-in template \"" + o.pluginTemplate + "\" cannot be read.");
        t.layout = templateLayout(t.bytes);
        if (!t.layout) return WriteResult::failed(WriteError::InvalidValue, kUnknownTemplateText);
        return std::nullopt;
    }
    return loadProgramTemplate(ctx.programFolder, kPhoto30Name, t);
}

// The preview plug-in: "temp.dll" as the last preview left it, or a fresh copy of "Photo30.dll".
std::optional<WriteResult> loadPreviewPlugin(const WriterContext& ctx, LoadedTemplate& t, std::string& target) {
    const std::string folder = ctx.previewFolder.empty() ? ctx.programFolder : ctx.previewFolder;
    const auto existing = findNoCase(folder, kPreviewPluginName);
    target = existing ? *existing : joinPath(folder, kPreviewPluginName);
    if (existing && readWholeFile(*existing, kMaxTemplateSize, t.bytes) == FileReadStatus::Ok) {
        t.layout = identifyFFPlugin(t.bytes, SizeUser::ToggleFFUI);
        if (t.layout && t.layout->shift == 0) return std::nullopt;
    }
    // Missing (or no longer a plug-in of the preview's layout): start again from the template.
    if (auto failed = loadProgramTemplate(ctx.programFolder, kPhoto30Name, t)) return failed;
    if (t.layout->shift != 0)
        return WriteResult::failed(WriteError::InvalidValue,
                                   std::string("The template \"") + kPhoto30Name + "\" has the wrong size for the preview.");
    return std::nullopt;
}

} // namespace

const FFLayout* templateLayout(std::string_view templateBytes) {
    const FFLayout* l = identifyFFPlugin(templateBytes, SizeUser::WriterTemplate);
    // The " FilterFactory" layout keeps its title in the parameter block only; we know no name
    // field or mode word to patch in it.
    if (!l || l->blankSignature) return nullptr;
    return l;
}

const FFLayout* templateLayoutOfFile(const std::string& path) {
    const auto size = regularFileSize(path);
    std::string bytes;
    if (!size || !sizeRecognised(SizeUser::WriterTemplate, *size) ||
        readWholeFile(path, *size, bytes) != FileReadStatus::Ok)
        return nullptr;
    return templateLayout(bytes);
}

bool writesMacForm(const WriterOptions& options) {
    if ((options.usedFF != 2 && options.usedFF != 3) || options.pluginTemplate.empty()) return false;
    const auto size = regularFileSize(options.pluginTemplate);
    const FFLayout* l = size ? layoutForSize(*size) : nullptr;
    return l && l->mac() && sizeRecognised(SizeUser::WriterTemplate, *size);
}

void RandomFileSize(std::string& file, double fraction) {
    auto n = static_cast<std::size_t>(vb::roundHalfEven(fraction * 2048.0));
    // A size that is another layout's would make the readers take the file for that layout and
    // read empty fields at its places; one byte more is no layout's (the sizes lie far apart).
    while (n > 0 && sizeRecognisedByAny(file.size() + n)) ++n;
    if (!file.empty()) file.back() = '\0';
    file.append(n, '\0');
}

namespace {

// Why a plug-in the user keeps cannot be written from this template with these options, whatever
// the filter; nothing when it can.
std::optional<WriteResult> keptPluginRefusal(std::string_view file, const FFLayout& l, const WriterOptions& o,
                                             const TemplateRooms& rooms) {
    // The padding of "Encrypted" takes away the size by which a plug-in of our own templates is
    // known: they hold the fields and no library whose resources list the plug-in, nor code an
    // image editor runs, so the file would be one nothing reads back. Only a template made by
    // Filter Factory is padded.
    if (!l.mac() && o.encrypt && fieldRoom(file, l, FFField::Title).kind == FieldRoomKind::NoList)
        return WriteResult::failed(WriteError::InvalidValue, kEncryptedNeedsFFTemplate);
    // The name and category fields' rooms are the template's own, each measured on its own.
    for (const FieldTextRoom* room : {&rooms.title, &rooms.category})
        if (!room->maxChars)
            return WriteResult::failed(WriteError::InvalidValue, "Quorvane cannot write into this plug-in template: " +
                                                                     room->problem + ". " + kUnknownTemplateText);
    return std::nullopt;
}

} // namespace

WriteResult patch8bf(std::string& file, const FFLayout& l, FilterRecord& r, const WriterOptions& o, PatchMode mode,
                     const std::function<double()>& randomFraction) {
    if (l.blankSignature) return WriteResult::failed(WriteError::InvalidValue, kUnknownTemplateText);
    if (r.Category == "[Premiere FF]") r.Category = "Premiere(converted)";
    if (!l.mac() && o.demoPlugin && !endsWith(r.Title, kDemoSuffix)) r.Title += kDemoSuffix;
    if (l.mac()) RemoveChars(r.Title);
    correctRecordCode(r);
    // A plug-in the user keeps is listed by its title and category; the preview plug-in is not.
    if (!mode.preview)
        if (const std::optional<std::string> why = unlistedNamesReason(r, true))
            return WriteResult::failed(WriteError::InvalidValue, *why);
    // The preview plug-in runs from the parameter block alone: there a longer text is cut to its
    // field, and a field of unknown room is left as it is.
    const TemplateRooms rooms = templateTextRooms(file, l);
    if (!mode.preview)
        if (std::optional<WriteResult> refused = keptPluginRefusal(file, l, o, rooms)) return *refused;
    // The expressions as Filter Factory's own plug-ins store them: lines ended by CR LF on
    // Windows and by CR on the Macintosh, whatever the record's text uses.
    FilterRecord stored = r;
    for (int c = 0; c < 4; ++c) stored.code(c) = withLineEnds(r.code(c), l.mac() ? "\r" : "\r\n");
    std::string fieldTitle = r.Title, fieldCategory = r.Category;
    if (mode.preview) {
        fieldTitle.resize(std::min(fieldTitle.size(), rooms.title.maxChars.value_or(0)));
        fieldCategory.resize(std::min(fieldCategory.size(), rooms.category.maxChars.value_or(0)));
    }
    constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();
    const TextRooms checked = mode.preview ? TextRooms{kAny, kAny}
                                           : TextRooms{*rooms.title.maxChars, *rooms.category.maxChars};
    const RoomCheck check = checkRooms(l, checked, r, stored);
    if (check.failed()) return WriteResult::failed(WriteError::InvalidValue, check.message());

    Patcher p(file, l);
    if (l.macNameLenPos) p.macName(l.macNameLenPos, r.Title);
    if (l.nameLenPos && rooms.title.maxChars) p.lengthAndText(l.nameLenPos, fieldTitle, fieldTitle);
    if (l.categoryLenPos && rooms.category.maxChars) p.lengthAndText(l.categoryLenPos, fieldCategory, fieldCategory);
    if (l.aboutTextPos) p.utf16(l.aboutTextPos, aboutText(r));
    p.parmText(l.parmCategoryPos(), r.Category);
    p.parmText(l.parmTitlePos(), r.Title);
    p.parmText(l.copyrightPos(), r.Copyright);
    p.parmText(l.authorPos(), r.Author);
    patchMapsAndSliders(p, l, r);
    for (int k = 0; k < 8; ++k) p.number(l.sliderValuePos(k), r.CtlValue[k]);
    // Three 0 characters after each expression, and string2bytes' own: four zeros in all.
    for (int c = 0; c < 4; ++c) p.text(l.codePos(c), stored.code(c) + std::string(3, '\0'));
    p.number(l.standalonePos(), (o.editorPlugin || mode.ffyEditor) ? 0 : 1);
    if (!mode.preview && !l.mac() && l.modeWordPos) p.le16(l.modeWordPos, o.allModes ? 65535 : 16);
    // No dialog in the preview, nor when the user asked for none (whatever the template holds).
    p.number(l.showDialogPos(), (mode.preview || o.noDialog) ? 0 : 1);
    if (!p.ok())
        return WriteResult::failed(WriteError::InvalidValue, "The template is too short for its layout. " +
                                                                 std::string(kUnknownTemplateText));
    if (!mode.preview && !l.mac() && o.encrypt) RandomFileSize(file, randomFraction ? randomFraction() : defaultRandom()());
    return {};
}

namespace {

void nameWithEnding(FilterRecord& r) {
    if (r.FileName.find('.') == std::string::npos && !vb::equalsNoCase(vb::right(r.FileName, 4), "_8bf"))
        r.FileName += ".8bf";
}

std::function<double()> randomOf(const WriterContext& context) {
    return context.randomFraction ? context.randomFraction : defaultRandom();
}

PreparedWrite refused(WriteResult why) {
    PreparedWrite p;
    p.result = std::move(why);
    return p;
}

std::string cannotWrite(const std::string& target, const std::string& error) {
    return "\"" + target + "\" cannot be written: " + error;
}

// The template the options choose, and whether the options can be honoured with it; a result
// means nothing can be written, whatever the filter.
std::optional<WriteResult> usableTemplate(const WriterOptions& options, const WriterContext& context, LoadedTemplate& t) {
    if (auto ended = chooseTemplate(options, context, t)) return ended;
    // The dialog layouts of "Big Preview" and "Mega Preview" are not among our resources.
    if ((options.bigPreview || options.megaPreview) && t.layout->dialogBlockPos)
        return WriteResult::failed(WriteError::InvalidValue, std::string("The dialog layout \"") +
                                                                 (options.bigPreview ? "Big Preview" : "Mega Preview") +
                                                                 "\" is not available. Switch it off in the Preferences.");
    return std::nullopt;
}

} // namespace

std::optional<WriteResult> pluginTemplateRefusal(const WriterOptions& options, const WriterContext& context) {
    LoadedTemplate t;
    if (auto refused = usableTemplate(options, context, t)) return refused;
    return keptPluginRefusal(t.bytes, *t.layout, options, templateTextRooms(t.bytes, *t.layout));
}

PreparedWrite prepare8bf(const FilterRecord& rec, const std::string& diry, const WriterOptions& options,
                         const WriterContext& context, bool ffyEditor, TargetCheck check) {
    FilterRecord r = rec;
    nameWithEnding(r);
    // Never the process's current folder: a caller without a folder has nothing to write to.
    if (diry.empty()) return refused(WriteResult::failed(WriteError::PathAccess, "No target folder was given."));
    LoadedTemplate t;
    if (auto ended = usableTemplate(options, context, t)) return refused(*ended);
    const std::string name = GetFilname(DestPlugin, r.FileName, t.layout->mac());
    if (name.empty())
        return refused(WriteResult::failed(WriteError::BadFileName,
                                           "\"" + cp1252::toUtf8(r.FileName) + "\" is no usable file name."));
    const std::string target = joinPath(diry, fileNameToPath(name));
    WriteResult patched = patch8bf(t.bytes, *t.layout, r, options, {false, ffyEditor}, randomOf(context));
    if (!patched.ok()) {
        patched.targetPath = target;
        return refused(std::move(patched));
    }
    return preparedFile(target, std::move(t.bytes), std::move(r), check);
}

WriteResult Write8bf(FilterRecord& rec, const std::string& diry, bool preview, const WriterOptions& options,
                     const WriterContext& context, bool ffyEditor) {
    if (!preview)
        return writePrepared(prepare8bf(rec, diry, options, context, ffyEditor, TargetCheck::AtWrite), rec);
    FilterRecord r = rec; // the shared record changes only when the plug-in is written
    nameWithEnding(r);
    LoadedTemplate t;
    std::string target;
    if (auto failed = loadPreviewPlugin(context, t, target)) return *failed;
    WriteResult result = patch8bf(t.bytes, *t.layout, r, options, {true, ffyEditor}, randomOf(context));
    result.targetPath = target;
    if (!result.ok()) return result;
    if (WriteResult written = writeTargetFile(target, t.bytes); !written.ok()) return written;
    rec = r;
    return result;
}

WriteResult writeTargetFile(const std::string& target, std::string_view bytes) {
    std::string error;
    if (!writeFileAtomically(target, bytes, error))
        return WriteResult::failed(WriteError::PathAccess, cannotWrite(target, error), target);
    WriteResult done;
    done.targetPath = target;
    return done;
}

PreparedWrite preparedFile(const std::string& target, std::string bytes, FilterRecord record, TargetCheck check) {
    PreparedWrite p;
    std::string error;
    if (check == TargetCheck::Now && !canWriteFile(target, error)) {
        p.result = WriteResult::failed(WriteError::PathAccess, cannotWrite(target, error), target);
        return p;
    }
    p.result.targetPath = target;
    p.bytes = std::move(bytes);
    p.record = std::move(record);
    return p;
}

WriteResult writePrepared(const PreparedWrite& prepared, FilterRecord& rec) {
    if (!prepared.result.ok()) return prepared.result;
    WriteResult written = writeTargetFile(prepared.result.targetPath, prepared.bytes);
    if (written.ok()) rec = prepared.record;
    return written;
}

bool setShowDialog(std::string& bytes, bool ui) {
    const FFLayout* l = identifyFFPlugin(bytes, SizeUser::ToggleFFUI);
    // The " FilterFactory" layout of 49152 bytes has code where the others keep the flag.
    if (!l || l->blankSignature) return false;
    ByteBuffer out(bytes);
    return out.putLE32(l->showDialogPos(), ui ? 1 : 0);
}

bool ToggleFFUI(const std::string& path, bool ui) {
    std::string bytes;
    if (readWholeFile(path, kMaxTemplateSize, bytes) != FileReadStatus::Ok) return false;
    if (!setShowDialog(bytes, ui)) return false;
    std::string error;
    return writeFileAtomically(path, bytes, error);
}

} // namespace quorvane::ff
