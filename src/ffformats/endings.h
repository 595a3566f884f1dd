#pragma once
// The one table of Filter Factory file endings and what each makes of a file: the readers'
// dispatchers, opening a file by double click and the command enabling all read it.
#include <string_view>

namespace quorvane::ff {

// What a file's ending (its last four characters, letter case ignored) makes of it.
enum class FFEnding {
    Plugin,       // ".8bf", ".bin" and the disabled "._bf", "_8bf": Filter Factory plug-ins
    FFX,          // ".ffx"
    Premiere,     // ".prm" and the disabled "._rm", "_prm"
    Text,         // ".txt": a filter text, or any other text
    AFS,          // ".afs"
    PFF,          // ".pff"
    Library,      // ".ffl": a Filter Factory library
    AfterEffects, // ".aex" and the disabled "._ex", "_aex": plug-ins, never Filter Factory ones
    Other,
};

struct FFEndingRow {
    std::string_view ending; // four characters, lower case
    FFEnding kind;
};

inline constexpr FFEndingRow kFFEndings[] = {
    {".8bf", FFEnding::Plugin},   {"._bf", FFEnding::Plugin},       {"_8bf", FFEnding::Plugin},
    {".bin", FFEnding::Plugin},   {".prm", FFEnding::Premiere},     {"._rm", FFEnding::Premiere},
    {"_prm", FFEnding::Premiere}, {".ffx", FFEnding::FFX},          {".txt", FFEnding::Text},
    {".afs", FFEnding::AFS},      {".pff", FFEnding::PFF},          {".ffl", FFEnding::Library},
    {".aex", FFEnding::AfterEffects}, {"._ex", FFEnding::AfterEffects}, {"_aex", FFEnding::AfterEffects},
};

FFEnding ffEnding(std::string_view fileName);

// Plug-in files of the kinds the Plugin View lists whatever the user's own plug-in types are:
// Photoshop (also Macintosh Filter Factory), Premiere and After Effects, enabled or disabled.
inline bool isPluginFile(FFEnding e) {
    return e == FFEnding::Plugin || e == FFEnding::Premiere || e == FFEnding::AfterEffects;
}

// Compiled plug-ins a reader can turn into a filter (Windows, Macintosh and Premiere).
inline bool isFFPlugin(FFEnding e) { return e == FFEnding::Plugin || e == FFEnding::Premiere; }
// Sources: the filter's text in one of its forms.
inline bool isFFSource(FFEnding e) {
    return e == FFEnding::AFS || e == FFEnding::PFF || e == FFEnding::Text || e == FFEnding::FFX;
}

} // namespace quorvane::ff
