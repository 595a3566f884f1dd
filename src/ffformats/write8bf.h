#pragma once
// Writing a Filter Factory plug-in from the filter record: a copy of a template plug-in is patched
// in memory at the layout's positions and saved atomically, so an error never leaves a partly
// patched file under the target name. Every text is checked against the room of its field first.
#include "ffformats/ff_layout.h"
#include "ffformats/filter_record.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane::ff {

// The Preferences' plug-in options, taken by value at the moment of writing.
struct WriterOptions {
    int usedFF = 0;             // 0 "photo30.dll", 1 "photo304.dll", 2 the user's template, 3 Macintosh
                                // (the user's template when it is a MacBinary plug-in)
    std::string pluginTemplate{}; // path of the user's template (usedFF 2)
    bool editorPlugin = false;  // "Editor Plugin": the plug-in opens the Filter Factory editor
    bool allModes = false;      // "All Modes": mode word 65535 instead of 16
    bool demoPlugin = false;    // "Demo Plugin": " Demo..." after the title
    bool noDialog = false;      // "No Dialog": the plug-in runs without its dialog
    bool bigPreview = false;    // "Big Preview" dialog layout (not available)
    bool megaPreview = false;   // "Mega Preview" dialog layout (not available)
    bool encrypt = false;       // "Encrypted": random zero bytes appended
};

// Where the writer finds its files, and its source of chance.
struct WriterContext {
    std::string programFolder{};  // holds "Photo30.dll" and "photo304.dll" (names in any case)
    std::string previewFolder{};  // holds "temp.dll"; "" means the program folder
    std::function<double()> randomFraction{}; // 0 <= f < 1 for "Encrypted"; empty: a seeded generator
};

// The classic run-time error numbers of the failures, so the caller's error box shows them.
enum class WriteError : int {
    None = 0,
    BadFileName = 52,       // no usable target name
    TemplateMissing = 53,   // the template file is not there
    PathAccess = 75,        // the target cannot be written
    InvalidValue = 380,     // a text is longer than its field, or an option cannot be honoured
};

enum class WriteStatus {
    Written,
    Failed,  // nothing written; `message` is for the common error box
    Skipped, // nothing written and nothing to tell: a user template of a size no layout has
};

struct WriteResult {
    WriteStatus status = WriteStatus::Written;
    WriteError error = WriteError::None;
    std::string message;
    std::string targetPath; // the file written (or that would have been)

    bool ok() const { return status == WriteStatus::Written; }
    static WriteResult failed(WriteError e, std::string why, std::string target = {}) {
        return {WriteStatus::Failed, e, std::move(why), std::move(target)};
    }
};

// Writes a writer's finished file atomically: success with targetPath, or the PathAccess failure.
WriteResult writeTargetFile(const std::string& target, std::string_view bytes);

// A writer's file made in memory and not yet written. Everything the writer would refuse (a text
// longer than its field, a missing template, a name that gives no file, a target that cannot be
// written, unless its check is left to the write) is found when it is made, so a command can
// refuse before it asks anything.
struct PreparedWrite {
    WriteResult result;  // ok(): `bytes` are to go to result.targetPath; else why nothing is written
    std::string bytes;
    FilterRecord record; // the record as the write leaves it
};
// When a prepared file's target is checked: at once, for a command that asks before it writes
// (what cannot be written is refused before the question), or by the write alone, for a write
// that follows at once (the same check twice costs three more system calls per file).
enum class TargetCheck { Now, AtWrite };
// The prepared file for `target`; with TargetCheck::Now refused as writeTargetFile would refuse it.
PreparedWrite preparedFile(const std::string& target, std::string bytes, FilterRecord record,
                           TargetCheck check = TargetCheck::Now);
// Puts a prepared file in place; on success the caller's record becomes the prepared record.
WriteResult writePrepared(const PreparedWrite& prepared, FilterRecord& rec);

// File names of the templates and of the preview plug-in.
inline constexpr const char* kPhoto30Name = "Photo30.dll";
inline constexpr const char* kPhoto304Name = "photo304.dll";
inline constexpr const char* kPreviewPluginName = "temp.dll";
inline constexpr const char* kUnknownTemplateText = "Quov doesn't know this FF plugin type.";
// What "Macintosh FF (Mac Binary)" needs, as no Macintosh template comes with the program.
inline constexpr const char* kMacTemplateText =
    "\"Macintosh FF (Mac Binary)\" writes a copy of a MacBinary Filter Factory plug-in, and Quorvane has none of "
    "its own: in the Preferences (FF/TF, \"Photoshop FF Compilation\"), choose a MacBinary Filter Factory plug-in "
    "(a .bin file) in the template box with \"Browse\", and then the option beside the template box or \"Macintosh "
    "FF (Mac Binary)\".";
// Why "Encrypted" is refused with one of the program's own templates.
inline constexpr const char* kEncryptedNeedsFFTemplate =
    "\"Encrypted\" cannot be used with Quorvane's own plug-in template: the padded plug-in would hold nothing "
    "that tells it, so the Plugin View would list it as \"[Unknown]\", neither the FF Editor nor Convert could "
    "read it back, and no image editor could run it. Choose a plug-in made by Filter Factory as the template "
    "in the Preferences (FF/TF, \"Photoshop FF Compilation\"), or switch off \"Encrypted\" (no window "
    "shows it: set \"Encrypt0\" to 0 in the [Settings] section of Quov10.ini, the settings file).";

// Write8bf(Diry, Override, FFYeditor): writes `rec` as a plug-in into `diry`, or with `preview`
// patches "temp.dll" in the preview folder (made from "Photo30.dll" when missing). On success the
// record keeps what the writer shows the user: ".8bf" after a FileName without ending, the
// category "[Premiere FF]" as "Premiere(converted)", " Demo..." after the title (once), the
// Macintosh title without ".", "\", "/", ":" and blanks, and Premiere expressions rewritten with
// pFlag set. On failure the record and every file are unchanged.
WriteResult Write8bf(FilterRecord& rec, const std::string& diry, bool preview, const WriterOptions& options,
                     const WriterContext& context, bool ffyEditor = false);

// Why Write8bf can write no plug-in at all with these options, whatever the filter: the template
// they choose is missing, damaged or of a size no layout has, the Macintosh form has no MacBinary
// plug-in chosen, a dialog layout asked for is not available, "Encrypted" is asked of one of our
// own templates, or the template's name and category rooms are not known. Nothing when a plug-in
// can be written; a caller with many filters to write tells this once, before the first.
std::optional<WriteResult> pluginTemplateRefusal(const WriterOptions& options, const WriterContext& context);

// The plug-in Write8bf would write into `diry` (not the preview), made but not written.
PreparedWrite prepare8bf(const FilterRecord& rec, const std::string& diry, const WriterOptions& options,
                         const WriterContext& context, bool ffyEditor = false,
                         TargetCheck check = TargetCheck::Now);

// True when Write8bf with these options writes the Macintosh form (a MacBinary user template, with
// the user's template or the Macintosh option),
// so that the target name ends in ".bin"; GetFilname needs it.
bool writesMacForm(const WriterOptions& options);

// The check of a template the user chooses: a size the writer knows and the Filter Factory
// signature of that size. Null (with kUnknownTemplateText for the user) otherwise.
const FFLayout* templateLayout(std::string_view templateBytes);
// The same for a file (the Preferences' "Browse" check); null for a missing or unreadable file.
const FFLayout* templateLayoutOfFile(const std::string& path);

// The most characters the title and the category take, as the writer checks a filter against
// them (templateTextRooms, field_rooms.h, measures them in the template).
struct TextRooms {
    std::size_t title = 0;
    std::size_t category = 0;
};

// The patching itself, on bytes in memory: `file` starts as the template's bytes, `layout` is
// its layout. `rec` is changed as Write8bf documents. Failed leaves `file` in an unknown state.
struct PatchMode {
    bool preview = false;
    bool ffyEditor = false;
};
WriteResult patch8bf(std::string& file, const FFLayout& layout, FilterRecord& rec, const WriterOptions& options,
                     PatchMode mode, const std::function<double()>& randomFraction);

// Lengthens a file by n zero bytes, n = 2048 * f rounded half to even, starting at its last byte
// (which becomes 0), so the size no longer betrays a Filter Factory plug-in. An n that would give
// a size some part of the program takes for a plug-in layout becomes n + 1.
void RandomFileSize(std::string& file, double fraction);

// Sets the show-dialog flag of a Filter Factory plug-in of 49152, 49664 or 57344 bytes in place
// (1 with `ui`, else 0). Anything else, or any error, leaves the file as it was; the result says
// whether the file was changed.
bool ToggleFFUI(const std::string& path, bool ui);
// The same on a plug-in's bytes in memory; false (bytes unchanged) for any other layout.
bool setShowDialog(std::string& bytes, bool ui);

} // namespace quorvane::ff
