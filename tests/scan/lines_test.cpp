// The plug-in list's lines for the selected categories, by ending, mode and user types.
#include "scan/plugin_lines.h"

#include <gtest/gtest.h>

namespace quorvane::scan {
// GoogleTest finds this through the namespace of PluginLine, so it has to stay in quorvane::scan.
// A failed comparison then prints a line as "+ Soft" 1.
void PrintTo(const PluginLine& l, std::ostream* os) { *os << '"' << l.text << "\" " << l.row; }
} // namespace quorvane::scan

namespace quorvane {
namespace {

using scan::CatalogueRow;
using scan::PluginLine;

// The numbers at the right are the 1-based row numbers expected in PluginLine. Inserting a row in
// the middle changes the expected numbers of all rows after it.
const std::vector<CatalogueRow> kRows = {
    {"/p/soft.8bf", "Blur", "Soft", 1, 1},        // 1
    {"/p/BIG.8BF", "Blur", "Big", 1, 1},          // 2
    {"/p/move.prm", "Blur", "Move", 0, 0},        // 3
    {"/p/src.afs", "Blur", "Src (.afs)", 0, 0},   // 4
    {"/p/off._bf", "Blur", "Off", 1, 1},          // 5
    {"/p/glow.flt", "Blur", "Glow", -1, 0},       // 6
    {"/p/glow_flt", "Blur", "Glow2", -1, 0},      // 7
    {"/p/odd.8bf", "Other", "Odd", 1, 1},         // 8
    {"/p/gone.8bf", "", "Gone", 1, 1},            // 9: taken out by a delete
    {"/p/noise.8bf", "Noise", "Grain", 1, 1},     // 10
    {"/p/noise.aex", "blur", "Lower", 1, 1},      // 11
};
const std::vector<std::string> kCategories = {"Blur", "Noise", "Other", "blur"};

struct Case {
    const char* what;
    std::vector<std::string> selected;
    bool photoshop;
    bool types;
    std::vector<PluginLine> expected;
};

// "+ " marks an enabled file and "- " a disabled one; the .afs source has no mark. Lines with row
// 0 are Photoshop's own filters, which come before the catalogue's rows and belong to no row.
// Selecting Noise before Other still gives row 8 before row 10, because the rows keep catalogue
// order.
TEST(PluginLines, ByEndingModeAndUserTypes) {
    // The entry with an empty ending comes first, so the search has to go on past it to reach
    // "FLT", which matches glow.flt in spite of the case.
    const std::vector<plugins::UserPluginType> types = {{"", "", 3}, {"Mine", "FLT", 3}};
    const std::vector<Case> cases = {
        {"all kinds, no types", {"Blur"}, false, false,
         {{"+ Soft", 1}, {"+ Big", 2}, {"+ Move", 3}, {"Src (.afs)", 4}}},
        {"all kinds, with types", {"Blur"}, false, true,
         {{"+ Soft", 1}, {"+ Big", 2}, {"+ Move", 3}, {"Src (.afs)", 4}, {"- Off", 5}, {"+ Glow", 6}, {"- Glow2", 7}}},
        {"photoshop mode keeps .8bf and matching types", {"Blur"}, true, true,
         {{"Blur", 0}, {"Blur More", 0}, {"Gaussian Blur...", 0}, {"Motion Blur...", 0}, {"+ Soft", 1}, {"+ Big", 2}, {"+ Glow", 6}}},
        {"photoshop mode, Blur and Other", {"Blur", "Other"}, true, false,
         {{"Blur", 0}, {"Blur More", 0}, {"Gaussian Blur...", 0}, {"Motion Blur...", 0}, {"Custom...", 0},
          {"High Pass...", 0}, {"Maximum...", 0}, {"Minimum...", 0}, {"Offset...", 0}, {"+ Soft", 1}, {"+ Big", 2},
          {"+ Odd", 8}}},
        {"categories compare with letter case", {"blur"}, false, false, {{"+ Lower", 11}}},
        {"two categories", {"Noise", "Other"}, false, false, {{"+ Odd", 8}, {"+ Grain", 10}}},
    };
    for (const Case& c : cases) {
        scan::PluginListRequest q;
        q.rows = kRows;
        q.selected = c.selected;
        q.categories = kCategories;
        q.photoshopMode = c.photoshop;
        if (c.types) q.types = types;
        // Compares text, row number and order together, so a right title tied to the wrong row
        // fails too.
        EXPECT_EQ(scan::pluginLines(q), c.expected) << c.what;
    }
}

} // namespace
} // namespace quorvane
