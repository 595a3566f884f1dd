/*
 * Sorts file names by whether they can have a filter's about box, and composes the UTF-8 texts
 * shown for one.
 */
#include "scan/about_box.h"

#include "core/cp1252.h"
#include "ffformats/filter_record.h"

namespace quorvane::scan {

// Shorter names must leave first, as size() - 4 would wrap around. "Blur.8BF" gives ".8bf" and so
// Filter.
AboutKind aboutKindOf(const std::string& fileName) {
    if (fileName.size() < 4) return AboutKind::NotAFilter;
    const std::string e = cp1252::lower(fileName.substr(fileName.size() - 4));
    if (e == ".8bf" || e == "._bf") return AboutKind::Filter;
    if (e == "_8bf") return AboutKind::AskNoExtension;
    return AboutKind::NotAFilter;
}

AboutText filterFactoryAbout(const ff::FilterRecord& record) {
    AboutText about;
    about.title = "About " + cp1252::toUtf8(record.Title);
    about.text = cp1252::toUtf8(record.Title) + "\r\nCategory: " + cp1252::toUtf8(record.Category);
    if (!record.Copyright.empty()) about.text += "\r\n" + cp1252::toUtf8(record.Copyright);
    if (!record.Author.empty()) about.text += "\r\nby " + cp1252::toUtf8(record.Author);
    return about;
}

std::string foreignAboutMessage(const std::string& fileNameUtf8) {
    return "The about box of " + fileNameUtf8 +
           " is part of the plugin's own program code.\r\nOnly a Windows image editor can show it.";
}

} // namespace quorvane::scan
