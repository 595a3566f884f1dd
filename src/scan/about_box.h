#pragma once
// The plug-in about box. A plug-in's own about box is code inside a Windows library that only a
// Windows image editor can run; a plug-in made by Filter Factory keeps its about texts in its
// parameter block, so we show those ourselves.
#include <string>

namespace quorvane::ff {
struct FilterRecord;
}

namespace quorvane::scan {

enum class AboutKind {
    NotAFilter,      // not a Photoshop filter by its ending
    AskNoExtension,  // "_8bf": no ending of its own, the user is asked first
    Filter,          // ".8bf" or "._bf"
};

// By the file name's last four characters, letter case ignored.
AboutKind aboutKindOf(const std::string& fileName);

struct AboutText {
    std::string title; // UTF-8
    std::string text;  // UTF-8
};

// Our about box of a Filter Factory-made plug-in: its title, category, copyright and author.
AboutText filterFactoryAbout(const ff::FilterRecord& record);

// The message for a plug-in whose about box is its own code.
std::string foreignAboutMessage(const std::string& fileNameUtf8);

} // namespace quorvane::scan
