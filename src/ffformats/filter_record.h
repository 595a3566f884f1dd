#pragma once
// The filter record: every Filter Factory format is read into it and written from it.
//
// Texts are Windows-1252 bytes, as they stand in the files, FileName included (it is written into
// text formats and may come from inside a file). Convert with core/cp1252.h at the widget edge and
// with fileNameToPath() where a FileName becomes part of a path.
//
// Maps, sliders and their labels are numbered from 1 in the program's wording; here MapLabel[i] is
// map i + 1 and CtlLabel[k], CtlValue[k] are slider k + 1, which is also the numbering of the
// plug-in layout (map 0, ctl 0).
#include <array>
#include <cstdint>
#include <string>

namespace quorvane::ff {

struct FilterRecord {
    std::string FileName;
    std::string Title;
    std::string Copyright;
    std::string Category;
    std::string Author;
    std::array<std::string, 4> MapLabel;  // a non-empty label: the map stands for sliders 2i, 2i+1
    std::array<std::string, 8> CtlLabel;  // a non-empty label: the slider is shown
    std::array<std::uint8_t, 8> CtlValue{};
    std::string CodeR, CodeG, CodeB, CodeA;
    std::string TFExtra;                  // second name field of a Transition Factory plug-in; kept, never read
    std::array<std::int16_t, 80> Presets{}; // preset n (0..9), slider k (0..7) at n + 10 * k
    // True when CodeR..CodeA are in Photoshop Filter Factory syntax; false after a Premiere
    // source. Readers set it; IniVars leaves it alone.
    bool pFlag = true;

    std::string& code(int channel); // 0 R, 1 G, 2 B, 3 A
    const std::string& code(int channel) const;
    static int presetIndex(int preset, int slider) { return preset + 10 * slider; }

    bool operator==(const FilterRecord&) const = default;
};

// Empties every text and value; keeps TFExtra, Presets and pFlag.
void IniVars(FilterRecord& rec);

// The path component for a record's FileName (Windows-1252 text to the file system's UTF-8).
std::string fileNameToPath(const std::string& fileName);
// A file system name to record text.
std::string pathToFileName(const std::string& name);

// Options the readers take from the Preferences (by value: readers never reach for settings).
struct ReaderOptions {
    bool noFFOptimize = false; // "No FF Code Optimization": keep blanks and long forms
    // The copyright keeps its line breaks (as CR LF) for a box or list that shows it; a record
    // that is written again takes it as one line, as the other readers give it.
    bool keepCopyrightLines = false;
};

enum class ReadStatus {
    Ok,
    Missing,       // no such ordinary file: the caller refreshes the pane that showed it
    NotRecognised, // wrong size, no signature, not the format the ending promised
    Unreadable,    // the file could not be opened or read
    NoOwnTitle,    // read, but the title test of the conversion refused it
    NotSupported,  // no reader for this ending (yet)
};

// A reader's result: success, or failure with a reason for the caller to show (or not). A success
// may carry a remark in `reason` for a caller that asks more of the file than the read: that a
// source read without its title block holds binary data, so is no source at all (the
// conversion's title test tells it).
struct ReadResult {
    ReadStatus status = ReadStatus::Ok;
    std::string reason;

    bool ok() const { return status == ReadStatus::Ok; }
    explicit operator bool() const { return ok(); }
    static ReadResult success() { return {}; }
    static ReadResult failure(ReadStatus s, std::string why) { return {s, std::move(why)}; }
};

} // namespace quorvane::ff
