// The plug-in list output's lines: both layouts, the readers by ending, each file once, sorted.
#include "scan/plugin_list.h"

#include "ffformats/filter_record.h"
#include "ffformats/readers.h"
#include "scan/about_box.h"
#include "scan_test_util.h"
#include "support/ff_fixtures.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using scan::ListOptions;
using scan::ListRecord;

// Calls listLine alone, with no reader or file, so each expected string pins the layout itself,
// down to the closing CR LF.
TEST(PluginList, LineLayouts) {
    const ListRecord wave{"Distort", "Wave...", "Wave.8bf", "Ann", "(c) 2001"};
    // The blanks around this name are deliberate: the text layout keeps them, so the expected line
    // has two spaces on each side of Wave, while the csv cases below show the same kind of blanks
    // trimmed.
    const ListRecord bare{"Distort", " Wave ", "Wave.8bf", "", ""};
    struct Case {
        const char* what;
        ListRecord record;
        ListOptions options;
        std::string expected;
    };
    const Case cases[] = {
        {"text, the first three parts", wave, {}, "Distort: Wave... (Wave.8bf)\r\n"},
        {"text, all five", wave, {true, true, true, true, true, false}, "Distort: Wave... (Wave.8bf) by Ann, (c) 2001\r\n"},
        {"text, empty author and copyright left out", bare, {true, true, true, true, true, false},
         "Distort:  Wave  (Wave.8bf)\r\n"},
        {"text, name only", wave, {false, true, false, false, false, false}, "Wave...\r\n"},
        {"csv", {"Distort", "Wave...", "x", "", ""}, {.csv = true}, "Wave;Distort;;;freeware;\r\n"},
        {"csv, trimmed, author kept", {" Distort ", " Wave... ", "x", " Ann ", "c"}, {.csv = true},
         "Wave...;Distort;Ann;;freeware;\r\n"},
        {"csv, fields holding ; or a quote are quoted", {"A;B", "Say \"hi\"", "x", "Me", ""}, {.csv = true},
         "\"Say \"\"hi\"\"\";\"A;B\";Me;;freeware;\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(scan::listLine(c.record, c.options), c.expected);
    }
}

// Readers that open no file and build their answer from the name they are given, so a line in the
// result shows which reader supplied it.
scan::ListReaders fakeReaders() {
    scan::ListReaders r;
    r.filterFactory = [](const std::string&, const std::string& name, bool namesOnly) -> std::optional<ListRecord> {
        // A search from position 0 can only match at the start, so this is a prefix test: ff.8bf
        // is accepted, multi.aex is turned down.
        if (name.rfind("ff", 0) != 0) return std::nullopt;
        // The author is filled in only when more than the names is asked for, which lets a test
        // see from the output what the list code requested.
        return ListRecord{"Blur", "FF " + name, name, namesOnly ? "" : "Ann", ""};
    };
    // Accepts nothing, so the Premiere line expected below has to come from the comprm reader.
    r.premiereFactory = [](const std::string&, const std::string&, bool) -> std::optional<ListRecord> {
        return std::nullopt;
    };
    r.resources.com8bf = [](const std::string&, const std::string& name) {
        plugins::PluginEntriesResult res;
        res.status = plugins::PluginReadStatus::Ok;
        // One, Two, Three is not alphabetical order, so the expected One, Three, Two can only come
        // from sorting.
        for (const char* f : {"One", "Two", "Three"}) res.list.entries.push_back({"Noise", std::string(f) + " " + name, 0, 0});
        return res;
    };
    r.resources.comprm = [](const std::string&, const std::string& name) {
        plugins::PluginEntryResult res;
        res.status = plugins::PluginReadStatus::Ok;
        res.entry = {"Video", "Move " + name, 0, 0};
        return res;
    };
    return r;
}

TEST(PluginList, EachFileOnceEveryFilterSortedSourcesSkipped) {
    const std::vector<std::string> paths = {"/p/multi.aex", "/p/ff.8bf", "/p/multi.aex", "/p/src.afs",
                                            "/p/notes.txt", "/p/mac.bin", "/p/m._rm", "/p/ff.8bf"};
    const std::vector<std::string> lines = scan::pluginListLines(paths, {}, fakeReaders());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Blur: FF ff.8bf (ff.8bf)\r\n",
                         "Noise: One multi.aex (multi.aex)\r\n",
                         "Noise: Three multi.aex (multi.aex)\r\n",
                         "Noise: Two multi.aex (multi.aex)\r\n",
                         "Video: Move m._rm (m._rm)\r\n",
                     }));
    std::vector<std::string> reversed(paths.rbegin(), paths.rend());
    // The same paths backwards must give the same lines, so the result can't depend on the order
    // of the input.
    EXPECT_EQ(scan::pluginListLines(reversed, {}, fakeReaders()), lines);
    // Author wanted: the Filter Factory reader reads more than the names.
    ListOptions withAuthor;
    withAuthor.author = true;
    const std::vector<std::string> one = {"/p/ff.8bf"};
    EXPECT_EQ(scan::pluginListLines(one, withAuthor, fakeReaders()),
              std::vector<std::string>{"Blur: FF ff.8bf (ff.8bf) by Ann\r\n"});
}

// A copyright notice of two lines, as Filter Factory stores the line break of its box (CR LF) or
// as a Macintosh editor does (CR alone), is listed and shown in the about box on two lines.
TEST(PluginList, CopyrightLinesKeepTheirBreakInTheListAndTheAboutBox) {
    using fixtures::FFKind;
    struct Case {
        FFKind kind;
        const char* stored;
    };
    // Both stored forms of the break must come out as CR LF, whichever one the file holds.
    const Case cases[] = {
        {FFKind::W57344, "Copyright 1998 Adobe Systems, Inc.\r\nAll Rights Reserved."},
        {FFKind::W49664, "Copyright 1998 Adobe Systems, Inc.\rAll Rights Reserved."},
        {FFKind::Mac99712, "Copyright 1998 Adobe Systems, Inc.\rAll Rights Reserved."},
    };
    const std::string shown = "Copyright 1998 Adobe Systems, Inc.\r\nAll Rights Reserved.";
    scantest::TempTree tree;
    for (const Case& c : cases) {
        SCOPED_TRACE(fixtures::row(c.kind).name);
        fixtures::FFContent content = fixtures::sentinelContent(c.kind);
        content.title = "Ripple";
        content.category = "Distort";
        content.copyright = c.stored;
        const std::string name = std::string("ripple") + (fixtures::row(c.kind).mac ? ".bin" : ".8bf");
        const std::string path = tree.write(name, fixtures::makeFFPlugin(c.kind, content));
        // The list is checked for the Windows layouts only; the Macintosh one goes straight to the
        // about box check.
        if (!fixtures::row(c.kind).mac) {
            ListOptions options;
            options.copyright = true;
            const std::vector<std::string> paths = {path};
            EXPECT_EQ(scan::pluginListLines(paths, options, scan::defaultListReaders()),
                      std::vector<std::string>{"Distort: Ripple (" + name + "), " + shown + "\r\n"});
        }
        ff::FilterRecord record;
        ff::ReaderOptions options;
        // Without this option the reader drops the break, as the second read below shows.
        options.keepCopyrightLines = true;
        ASSERT_TRUE(ff::Read8bf(tree.root() + "/", name, false, false, record, options));
        // The line breaks on both sides of the searched text make sure the notice stands on lines
        // of its own.
        EXPECT_NE(scan::filterFactoryAbout(record).text.find("\r\n" + shown + "\r\n"), std::string::npos)
            << scan::filterFactoryAbout(record).text;
        // A record read to be written again keeps the copyright on one line.
        ASSERT_TRUE(ff::Read8bf(tree.root() + "/", name, false, false, record, {}));
        // The break is removed with nothing put in its place, so "Inc." runs straight into "All",
        // for CR LF and for CR alone.
        EXPECT_EQ(record.Copyright, "Copyright 1998 Adobe Systems, Inc.All Rights Reserved.");
    }
}

} // namespace
} // namespace quorvane
