/*
 * Turns catalogue rows into the lines of a plug-in list for the selected categories. pluginLines
 * sets the order: built-in filter names first, then the rows of the selected categories, then in
 * Photoshop mode the rows gathered under "Other". For the selected categories pluginLine decides
 * from the file's ending whether a row is shown and with which mark. Nothing is kept between
 * calls.
 */
#include "scan/plugin_lines.h"

#include "ffformats/filter_record.h"

#include <algorithm>
#include <array>

namespace quorvane::scan {

namespace {

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string fileName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Gives four characters at most, so the tables below can hold nothing but a dot and three letters
// or digits; a longer entry would never be found.
std::string endingOf(const std::string& name) { return lowerAscii(name.size() >= 4 ? name.substr(name.size() - 4) : name); }

constexpr std::array<std::string_view, 20> kOtherKinds{".prm", ".aex", ".bin", ".vft", ".vfx", ".aft", ".tub",
                                                       ".aip", ".atn", ".8be", ".8bi", ".8ba", ".8bx", ".8li",
                                                       ".8by", ".8bp", ".8bc", ".8bs", ".mll", ".tsx"};
constexpr std::array<std::string_view, 4> kSources{".txt", ".afs", ".pff", ".ffx"};

constexpr const char* kBlur[] = {"Blur", "Blur More", "Gaussian Blur...", "Motion Blur..."};
constexpr const char* kNoise[] = {"Add Noise...", "Despeckle", "Dust & Scratches", "Median..."};
constexpr const char* kPixelate[] = {"Facet", "Fragment", "Mosaic..."};
constexpr const char* kSharpen[] = {"Sharpen", "Sharpen Edges", "Sharpen More", "Unsharp Mask..."};
constexpr const char* kStylize[] = {"Diffuse...", "Emboss...", "Find Edges", "Trace Contour..."};
constexpr const char* kOther[] = {"Custom...", "High Pass...", "Maximum...", "Minimum...", "Offset..."};

template <class A> bool contains(const A& a, std::string_view v) { return std::find(a.begin(), a.end(), v) != a.end(); }

} // namespace

// The spans point at the constant tables above, so they stay valid after the call. The category
// must match exactly, letter case included.
std::span<const char* const> builtInFilters(std::string_view category) {
    if (category == "Blur") return kBlur;
    if (category == "Noise") return kNoise;
    if (category == "Pixelate") return kPixelate;
    if (category == "Sharpen") return kSharpen;
    if (category == "Stylize") return kStylize;
    if (category == "Other") return kOther;
    return {};
}

bool listedByFileName(const CatalogueRow& row) {
    // The scan gives a plug-in without a name this category and this same conversion of its file
    // name. Both sides must keep using pathToFileName, or such rows are no longer recognised.
    return row.PluginCategory == kUnknownCategory && row.PluginName == ff::pathToFileName(fileName(row.PluginPath));
}

std::string pluginLine(const CatalogueRow& row, bool photoshopMode, std::span<const plugins::UserPluginType> types) {
    const std::string name = fileName(row.PluginPath);
    const std::string ending = endingOf(name);
    if (ending == ".8bf") return "+ " + row.PluginName;
    if (contains(kOtherKinds, ending)) return photoshopMode ? std::string() : "+ " + row.PluginName;
    if (contains(kSources, ending)) return photoshopMode ? std::string() : row.PluginName;
    // Without user types a file of an unknown ending is not listed at all; with types defined but
    // none matching, it gets the "- " line at the end.
    if (types.empty()) return {};
    const std::string lowerName = lowerAscii(name);
    for (const plugins::UserPluginType& t : types) {
        // An empty ending would make the tail a bare "." and match names that end in a dot.
        if (t.ending.empty()) continue;
        const std::string tail = "." + lowerAscii(t.ending);
        // Compared over the full length of the type's ending, not the four characters of endingOf:
        // type "abcde" needs a name ending in ".abcde".
        if (lowerName.size() >= tail.size() && lowerName.compare(lowerName.size() - tail.size(), tail.size(), tail) == 0)
            return "+ " + row.PluginName;
    }
    return photoshopMode ? std::string() : "- " + row.PluginName;
}

std::vector<PluginLine> pluginLines(const PluginListRequest& q) {
    std::vector<PluginLine> lines;
    std::vector<std::string> collected;
    bool otherSelected = false;
    for (const std::string& c : q.selected) {
        // In Photoshop mode "Other" is a collecting place and not a plain category, so it is held
        // back here and handled after the rest.
        if (q.photoshopMode && c == "Other") otherSelected = true;
        else collected.push_back(c);
    }
    if (q.photoshopMode) {
        for (const std::string& c : collected)
            if (c != "Other")
                for (const char* n : builtInFilters(c)) lines.push_back({n, 0});
        if (otherSelected)
            for (const char* n : kOther) lines.push_back({n, 0});
    }
    for (std::size_t i = 0; i < q.rows.size(); ++i) {
        const CatalogueRow& r = q.rows[i];
        if (r.PluginCategory.empty() || !contains(collected, r.PluginCategory)) continue;
        std::string line = pluginLine(r, q.photoshopMode, q.types);
        // Row numbers start at 1 because 0 marks a built-in name: rows[0] gives row 1.
        if (!line.empty())
            lines.push_back({std::move(line), static_cast<int>(i + 1), listedByFileName(r) ? fileName(r.PluginPath) : std::string()});
    }
    if (q.photoshopMode && otherSelected) {
        for (std::size_t i = 0; i < q.rows.size(); ++i) {
            const CatalogueRow& r = q.rows[i];
            if (r.PluginCategory.empty()) continue;
            // Looks for categories that have no line of their own in the list. A row whose
            // category is itself "Other" counts as unlisted, since it was kept out of the pass
            // above and would otherwise not appear.
            const bool listed = std::any_of(q.categories.begin(), q.categories.end(), [&](const std::string& c) {
                return c != "Other" && c == r.PluginCategory;
            });
            if (!listed && endingOf(fileName(r.PluginPath)) == ".8bf")
                lines.push_back({"+ " + r.PluginName, static_cast<int>(i + 1)});
        }
    }
    return lines;
}

} // namespace quorvane::scan
