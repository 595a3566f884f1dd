#pragma once
// Filter Factory plug-ins as the program writes them: a filter record through the plug-in writer
// with the built-in template, so the catalogue reads them with its real readers, as it reads the
// plug-ins a user converted or saved from the editor.
#include "ffformats/filter_record.h"
#include "ffformats/templates.h"
#include "ffformats/write8bf.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace quorvane::test {

// A filter of its own in every field the catalogue and the about box show.
inline ff::FilterRecord filterNamed(const std::string& title, const std::string& category) {
    ff::FilterRecord r;
    r.Title = title;
    r.Category = category;
    r.Author = "Ann";
    r.Copyright = "(c) Ann";
    r.CtlLabel[0] = "Amount";
    r.CtlValue[0] = 40;
    r.CodeR = "r+ctl(0)";
    r.CodeG = "g";
    r.CodeB = "b";
    r.CodeA = "a";
    return r;
}

// The plug-in's bytes, written with the default template ("Photo30.dll", 57,344 bytes).
inline std::string writtenPlugin(ff::FilterRecord rec) {
    QTemporaryDir program, out;
    std::string error;
    EXPECT_TRUE(ff::installTemplates(program.path().toStdString(), error)) << error;
    ff::WriterContext context;
    context.programFolder = program.path().toStdString();
    rec.FileName = "written.8bf";
    const ff::WriteResult w = ff::Write8bf(rec, out.path().toStdString(), false, {}, context);
    EXPECT_TRUE(w.ok()) << w.message;
    QFile f(QString::fromStdString(w.targetPath));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

} // namespace quorvane::test
