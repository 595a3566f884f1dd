#include "convert/convert_command.h"

#include "browser/pane.h"
#include "browser/panes.h"
#include "core/cp1252.h"
#include "core/paths.h"
#include "core/vb.h"
#include "core/wording.h"
#include "ffformats/convert.h"
#include "ffformats/dispatch.h"
#include "ffformats/file_io.h"
#include "ffformats/filter_text.h"
#include "ffformats/library.h"
#include "convert/overwrite_dialog.h"
#include "platform/busyscope.h"
#include "platform/errors.h"
#include "platform/fsnames.h"
#include "settings/preferences.h"
#include "settings/writeroptions.h"
#include "program/appstate.h"
#include "program/catalogue.h"
#include "program/statusline.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace quorvane {
namespace {

constexpr int kMaxSkippedLines = 20;
const QString kStopped = QStringLiteral("the conversion was stopped before it was written");

// The wait cursor and Esc of a batch. The busy scope keeps every click away from the windows, so
// it is lifted while a question is on the screen and put back afterwards, Esc remembered.
class BatchBusy {
public:
    BatchBusy() { busy_.emplace(); }
    bool escPressed() { return busy_ && busy_->poll(); }
    template <class F>
    auto paused(F&& f) {
        const bool esc = busy_ && busy_->cancelled();
        busy_.reset();
        auto result = f();
        busy_.emplace();
        if (esc) busy_->cancel();
        return result;
    }

private:
    std::optional<BusyScope> busy_;
};

// The overwrite question asked with the busy scope lifted.
class PausingPrompt : public ff::IOverwritePrompt {
public:
    PausingPrompt(ff::IOverwritePrompt& inner, BatchBusy& busy) : inner_(inner), busy_(busy) {}
    int ask(const std::string& orig, const std::string& over) override {
        return busy_.paused([&] { return inner_.ask(orig, over); });
    }

private:
    ff::IOverwritePrompt& inner_;
    BatchBusy& busy_;
};

// Puts the pausing prompt into the checker for one run.
class PromptSwap {
public:
    PromptSwap(ff::OverwriteChecker& checker, BatchBusy& busy)
        : checker_(checker), original_(checker.prompt()), pausing_(original_, busy) {
        checker_.setPrompt(pausing_);
    }
    ~PromptSwap() { checker_.setPrompt(original_); }

private:
    ff::OverwriteChecker& checker_;
    ff::IOverwritePrompt& original_;
    PausingPrompt pausing_;
};

QString withSlash(QString folder) {
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}

// A path's own bytes, also for a name that is not valid UTF-8, and its text for a message.
std::string pathText(const QString& path) { return fsBytes(path); }
QString fromPath(const std::string& path) { return shownName(fsDecode(path)); }

QString skipReason(const ff::ReadResult& r) {
    switch (r.status) {
    case ff::ReadStatus::Missing: return QString::fromLatin1(ff::kFileGoneText);
    default: break;
    }
    return QString::fromStdString(cp1252::toUtf8(r.reason));
}

QString countText(long long n) { return QString::fromStdString(vb::str(n)); }

// A source refused for having no filter title of its own: what it lacks (the reader's words) and
// what that means for the chosen target.
QString untitledReason(const ff::ReadResult& r, int destType) {
    const QString lacks = QString::fromStdString(cp1252::toUtf8(r.reason));
    switch (destType) {
    case ff::DestAFS: return lacks + QStringLiteral(", so it has no title to write into an .afs file");
    case ff::DestText: return lacks + QStringLiteral(", so it has no title to write into a text file");
    default: return lacks + QStringLiteral(", so it cannot name a plug-in");
    }
}

// How the user gives such a source its title, told once after the files not converted: the
// editor opens it, takes the title and saves it in the format that converts (or is) the target.
QString untitledRemedy(int destType) {
    const QString steps = QStringLiteral(
        "To give a source its filter title, double-click it to open it in the FF Editor, click the filter name, type "
        "the title and save it from the editor's right-click menu with \"Save (Filter) As\" > ");
    switch (destType) {
    case ff::DestAFS: return steps + QStringLiteral("\"AFS File\": that writes the .afs file with its title.");
    case ff::DestText: return steps + QStringLiteral("\"Text File\": that writes the text file with its title.");
    default:
        return steps + QStringLiteral("\"AFS File\", then convert that file again (or choose \"Photoshop Plugin\" "
                                      "there to write the plug-in at once).");
    }
}

// The summary's first line: "1 of 1 file was not converted:", "2 of 5 files were not converted:".
QString notConvertedHeading(long long count, long long of) {
    return QStringLiteral("%1 of %2 %3 %4 not converted:\n")
        .arg(count)
        .arg(of)
        .arg(of == 1 ? QStringLiteral("file") : QStringLiteral("files"),
             count == 1 ? QStringLiteral("was") : QStringLiteral("were"));
}

// A reason line of the summary as a whole sentence: the writers' own messages end with their
// stop already, the reasons put together here do not.
QString sentence(const QString& reason) {
    if (reason.endsWith(u'.') || reason.endsWith(u'!') || reason.endsWith(u'?')) return reason;
    return reason + u'.';
}

QString counted(long long n, const char* one, const char* many) {
    return QString::fromStdString(wording::counted(n, one, many));
}

// How much of a library that ended partway was written: "0 of its 3 filters were written",
// "1 of its 3 filters was written".
QString writtenOf(long long written, long long of) {
    return QStringLiteral("%1 of its %2 %3 written")
        .arg(written)
        .arg(counted(of, "filter", "filters"), written == 1 ? QStringLiteral("was") : QStringLiteral("were"));
}

// A library an error ended after some of its filters were written.
struct PartLibrary {
    QString name;
    long long written = 0;
    long long of = 0; // the filters it holds: its count line's, or at least those read and the one that failed
    QString why;
};

// The summary's lines: a file per line with its reason, at most kMaxSkippedLines of them.
QString summaryLines(const std::vector<std::pair<QString, QString>>& lines) {
    QString text;
    for (std::size_t k = 0; k < lines.size() && k < kMaxSkippedLines; ++k)
        text += u'\n' + lines[k].first + QStringLiteral(": ") + sentence(lines[k].second);
    if (lines.size() > kMaxSkippedLines) text += QStringLiteral("\n... and %1 more.").arg(lines.size() - kMaxSkippedLines);
    return text;
}

// What the batch did not do, told once at its end: the files of which nothing was written, then
// the libraries written only in part, each with the reason. Empty when everything was written.
QString batchSummary(const std::vector<std::pair<QString, QString>>& notConverted, long long selected,
                     const std::vector<PartLibrary>& parts) {
    QString text;
    if (!notConverted.empty())
        text = notConvertedHeading(static_cast<long long>(notConverted.size()), selected) + summaryLines(notConverted);
    if (!parts.empty()) {
        std::vector<std::pair<QString, QString>> lines;
        for (const PartLibrary& p : parts)
            lines.emplace_back(p.name, writtenOf(p.written, p.of) + QStringLiteral(". ") + p.why);
        if (!text.isEmpty()) text += QStringLiteral("\n\n");
        text += QStringLiteral("%1 converted only in part:\n")
                    .arg(parts.size() == 1 ? QStringLiteral("1 library was")
                                           : QStringLiteral("%1 libraries were").arg(parts.size())) +
                summaryLines(lines);
    }
    return text;
}

} // namespace

struct ConvertCommand::Batch {
    BatchBusy busy;
};

ConvertCommand::ConvertCommand(ConvertContext context) : ctx_(std::move(context)) {}

ConvertCommand::~ConvertCommand() = default;

ff::FilterRecord& ConvertCommand::record() { return ctx_.state->FilterRecord; }

ff::OverwriteChecker& ConvertCommand::overwrite() {
    if (ctx_.overwrite) return *ctx_.overwrite;
    if (!ownChecker_) {
        ownPrompt_ = std::make_unique<OverwritePrompt>(*ctx_.services.dialogs, ctx_.window,
                                                       [this](const QString& page) { showHelp(page); });
        ownChecker_ = std::make_unique<ff::OverwriteChecker>(*ownPrompt_);
    }
    return *ownChecker_;
}

void ConvertCommand::showHelp(const QString& page) {
    ctx_.showHelp(page);
}

QStringList ConvertContext::unwired() const {
    QStringList names;
    if (!services.messages || !services.dialogs || !services.folder) names << QStringLiteral("convert: services");
    if (!state) names << QStringLiteral("convert: state");
    if (!panes) names << QStringLiteral("convert: panes");
    if (!prefs) names << QStringLiteral("convert: preferences");
    if (!status) names << QStringLiteral("convert: status line");
    if (!catalogue) names << QStringLiteral("convert: catalogue");
    if (!chooser) names << QStringLiteral("convert: folder chooser");
    if (!showHelp) names << QStringLiteral("convert: help");
    if (!showOutputSettings) names << QStringLiteral("convert: output settings");
    return names;
}

FolderChoice ConvertCommand::chooseFolder(bool showSubfolderBox) {
    return ctx_.chooser->SelectFolder(ctx_.state->Switchy, showSubfolderBox);
}

void ConvertCommand::refresh(int pane, bool otherFirst) {
    if (otherFirst) ctx_.panes->RefreshFile1C(pane);
    else ctx_.panes->RefreshFile1(pane);
}

int ConvertCommand::errorMessage2(const QString& description, int number) {
    return ErrorMessage2(*ctx_.services.messages, appError(number, description));
}

void ConvertCommand::batchEnd(int active) {
    refresh(active, true);
    ctx_.status->StatusDisplayClear();
    ctx_.catalogue->invalidateFolder(ctx_.panes->pane(1 - active)->folderPath());
}

ff::ConvertWriters ConvertCommand::writers() const {
    return {writerOptions(*ctx_.prefs), {pathText(ctx_.services.folder->userDir())}};
}

bool ConvertCommand::refusesTarget(int destType) {
    if (ff::targetWritesNothing(destType)) {
        ctx_.services.messages->show(
            QStringLiteral("Convert"),
            QStringLiteral("Quorvane reads \"%1\" files but cannot write them. Nothing was converted; please choose "
                           "another output format.")
                .arg(QString::fromLatin1(ff::kDestTypeNames[destType])),
            Icon::Information);
        return true;
    }
    if (destType != ff::DestPlugin) return false;
    // What every plug-in of the batch would be refused for is told once, before anything is asked.
    const ff::ConvertWriters w = writers();
    const std::optional<ff::WriteResult> why = ff::pluginTemplateRefusal(w.plugin, w.context);
    if (!why) return false;
    ctx_.services.messages->show(QStringLiteral("Convert"),
                                 QString::fromStdString(cp1252::toUtf8(why->message)) +
                                     QStringLiteral("\n\nNothing was converted. \"Output Settings\" opens the "
                                                    "Preferences' FF/TF page."),
                                 Icon::Exclamation);
    return true;
}

ConvertRun ConvertCommand::cmd_Convert(int destType, const ConvertOptions& options) {
    ConvertRun run;
    if (running_ || destType < ff::DestPlugin || destType > ff::DestText) return run;
    // Nothing would be written, so nothing is asked either.
    if (refusesTarget(destType)) return run;
    const int active = ctx_.state->Switchy;
    // Converting from the FFL View ("extract") is not part of this program.
    if (ctx_.state->ViewMode[active] == 3 && !options.useClipboard) return run;

    running_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{running_};
    Batch batch;
    ff::OverwriteSession session(overwrite()); // the answers for all files end with the run
    PromptSwap swap(overwrite(), batch.busy);
    return options.useClipboard ? clipboardBranch(destType, options, batch) : filesBranch(destType, options, batch);
}

ConvertRun ConvertCommand::clipboardBranch(int destType, const ConvertOptions& options, Batch& batch) {
    ConvertRun run;
    const int active = ctx_.state->Switchy;
    const int passive = 1 - active;
    FolderChoice choice;
    if (!ctx_.prefs->passivePaneFolder()) {
        choice = batch.busy.paused([&] { return chooseFolder(false); });
        if (choice.folder.isEmpty()) return run;
        Pane* p = ctx_.panes->pane(passive);
        if (p->folderPath() != withSlash(choice.folder)) p->setFolder(choice.folder);
    }
    const QString text = ctx_.clipboardText ? ctx_.clipboardText() : QGuiApplication::clipboard()->text();
    if (text.isEmpty()) return run;
    run.ran = true;

    // The clipboard's text is read where it is: no working file to leave behind.
    ff::FilterRecord& rec = record();
    ff::TextReadInfo info;
    const ff::ReadResult r = ff::readFilterText(cp1252::fromUtf8(text.toStdString()), false, rec,
                                                ff::ReaderOptions{ctx_.prefs->noFFOptimize()}, info);
    if (!r) {
        if (info.formatViolation) {
            batch.busy.paused([&] {
                return ctx_.services.messages->show(QStringLiteral("Error"), QStringLiteral("Clipboard: Format Violation"),
                                                    Icon::Exclamation);
            });
        } else if (r.status == ff::ReadStatus::Unreadable) {
            batch.busy.paused([&] {
                ErrorMessage(*ctx_.services.messages,
                             appError(info.errorNumber, QString::fromStdString(cp1252::toUtf8(r.reason))));
                return 0;
            });
        }
    } else {
        const QString folder = withSlash(choice.folder.isEmpty() ? ctx_.panes->pane(passive)->folderPath() : choice.folder);
        if (options.useFilterName) rec.FileName = ff::nameFromTitle(rec.Title, true);
        const ff::ConvertWriters writers = this->writers();
        const std::string name = ff::targetFileName(destType, rec.FileName, writers);
        ff::WriteResult w;
        int answer = ff::OverwriteOne;
        if (name.empty()) {
            w = ff::WriteResult::failed(ff::WriteError::BadFileName,
                                        "\"" + cp1252::toUtf8(rec.FileName) + "\" is no usable file name.");
        } else {
            answer = overwrite().OverwriteCheck("", ff::joinPath(pathText(folder), ff::fileNameToPath(name)));
            if (answer == ff::OverwriteCancel) {
                // Ends as a batch does; the box stays on for another try.
                run.cancelled = true;
                batchEnd(active);
                return run;
            }
            if (answer == ff::OverwriteOne) w = ff::writeRecord(destType, rec, pathText(folder), writers);
        }
        if (answer == ff::OverwriteOne) {
            if (w.ok()) {
                ++run.written;
            } else {
                ++run.failed;
                batch.busy.paused([&] {
                    ErrorMessage(*ctx_.services.messages,
                                 appError(static_cast<int>(w.error), QString::fromStdString(cp1252::toUtf8(w.message))));
                    return 0;
                });
            }
        }
    }
    refresh(passive, false);
    run.clearClipboardBox = true;
    return run;
}

ConvertRun ConvertCommand::filesBranch(int destType, const ConvertOptions& options, Batch& batch) {
    ConvertRun run;
    const int active = ctx_.state->Switchy;
    const int passive = 1 - active;
    const QStringList items = ctx_.panes->GetSelectedItems(active);
    if (items.isEmpty()) return run;
    FolderChoice choice;
    if (!ctx_.prefs->passivePaneFolder()) {
        choice = batch.busy.paused([&] { return chooseFolder(true); });
        if (choice.folder.isEmpty()) return run;
        Pane* p = ctx_.panes->pane(passive);
        if (p->folderPath() != withSlash(choice.folder)) p->setFolder(choice.folder);
    }
    run.ran = true;
    const QString folder = withSlash(choice.folder.isEmpty() ? ctx_.panes->pane(passive)->folderPath() : choice.folder);
    const std::string target = pathText(folder);
    const ff::ConvertWriters writers = this->writers();
    const ff::ReaderOptions readerOptions{ctx_.prefs->noFFOptimize()};
    ff::FilterRecord& rec = record();
    // The remaining-time estimate runs from the start of the batch, not of each item.
    const qint64 start = ctx_.services.clock ? ctx_.services.clock->monotonicMs() : 0;
    // Every selected file of which nothing was written, with the reason, told once at the end.
    std::vector<std::pair<QString, QString>> notConverted;
    std::vector<PartLibrary> parts; // libraries an error ended after some of their filters were written
    bool untitled = false; // a source lacked its filter title: the summary says how to give it one
    const auto nameOf = [](const QString& path) { return fromPath(paths::GetFileName(pathText(path))); };
    const auto notWritten = [&](const QString& path, const QString& why) { notConverted.emplace_back(nameOf(path), why); };

    // A failed write: what was not written is skipped, and the question says so; Yes goes on with
    // the next item, No ends the batch.
    const auto goOnAfter = [&](const ff::WriteResult& w, const QString& skipped) {
        ++run.failed;
        const QString why = QString::fromStdString(cp1252::toUtf8(w.message)) + QStringLiteral("\n\n") + skipped;
        return batch.busy.paused([&] { return errorMessage2(why, static_cast<int>(w.error)); }) == AnsYes;
    };

    const int n = static_cast<int>(items.size());
    int settled = 0; // items written or told about; those after them were never reached
    for (int i = 0; i < n && !run.cancelled; ++i) {
        if (batch.busy.escPressed()) {
            run.cancelled = true;
            break;
        }
        const QString& path = items[i];
        const std::string source = pathText(path);
        if (path.right(4).toLower() == QStringLiteral(".ffl")) {
            std::string dest = target;
            if (choice.autoSubfolders) {
                // Pack.ffl goes into the folder Pack.
                const std::string name = paths::GetFileName(source);
                const std::string sub = paths::plainName(name.substr(0, name.size() >= 4 ? name.size() - 4 : 0));
                if (!sub.empty()) dest = ff::joinPath(target, sub);
            }
            ff::LibraryConvertHooks hooks;
            hooks.escPressed = [&] { return batch.busy.escPressed(); };
            hooks.overwriteCheck = [&](const std::string& l, const std::string& t) { return overwrite().OverwriteCheck(l, t); };
            hooks.progress = [&](long long k, long long m) {
                ctx_.status->setStatusLabel(countText(k) + QStringLiteral(" of ") + countText(m));
            };
            hooks.writeFailed = [&](const ff::WriteResult& w) {
                return goOnAfter(w, QStringLiteral("This filter of %1 is skipped. Yes goes on with the library's other "
                                                   "filters and the other files, No stops the conversion.")
                                        .arg(fromPath(paths::GetFileName(source))));
            };
            const ff::LibraryConvertResult lr =
                ff::Convertffl(source, dest, destType, rec, ff::LibraryConvertSettings{options.useFilterName, writers}, hooks);
            ctx_.status->setStatusLabel(QString());
            run.written += static_cast<int>(lr.written);
            QString why = lr.entries == 0 ? QStringLiteral("the library holds no filter")
                                          : QStringLiteral("none of the library's filters was written");
            switch (lr.outcome) {
            case ff::LibraryOutcome::Done:
                if (lr.stoppedByEsc) {
                    run.cancelled = true;
                    why = kStopped;
                }
                break;
            case ff::LibraryOutcome::NotALibrary: why = QStringLiteral("not a Filter Factory library"); break;
            case ff::LibraryOutcome::Failed:
                why = QString::fromStdString(cp1252::toUtf8(lr.reason));
                // Told once, in the summary, with how much of it was written when it ended
                // partway (inside an entry, or before the count its second line states): among
                // the files not converted when none of its filters was written, else among the
                // libraries converted in part. Its filters are those its count line states, or at
                // least those read and the one that failed.
                if (lr.count > 0 || lr.entries > 0) {
                    const long long of = std::max(lr.count, lr.entries + 1);
                    if (lr.written > 0) parts.push_back({nameOf(path), lr.written, of, sentence(why)});
                    else why = writtenOf(0, of) + QStringLiteral(". ") + why;
                }
                break;
            case ff::LibraryOutcome::Cancelled:
                run.cancelled = true;
                why = kStopped;
                break;
            case ff::LibraryOutcome::NotSupported: why = QStringLiteral("the target format cannot be written"); break;
            }
            // A library counts as converted when any of its filters was written.
            if (lr.written == 0) notWritten(path, why);
            settled = i + 1;
        } else if (const ff::ReadResult r = ff::ReadFFfile(source, rec, readerOptions); !r) {
            ++run.skipped;
            if (r.status == ff::ReadStatus::NoOwnTitle) {
                untitled = true;
                notWritten(path, untitledReason(r, destType));
            } else {
                notWritten(path, skipReason(r));
            }
            settled = i + 1;
        } else {
            if (options.useFilterName) rec.FileName = ff::nameFromTitle(rec.Title, false);
            const std::string name = ff::targetFileName(destType, rec.FileName, writers);
            // A write the writer refused, whatever the user then answered.
            const auto refused = [&](const ff::WriteResult& w) {
                notWritten(path, QString::fromStdString(cp1252::toUtf8(w.message)));
                settled = i + 1;
                const QString name = fromPath(paths::GetFileName(source));
                if (!goOnAfter(w, QStringLiteral("%1 is skipped. Yes goes on with the other files, No stops the "
                                                 "conversion.")
                                      .arg(name)))
                    run.cancelled = true;
            };
            if (name.empty()) {
                refused(ff::WriteResult::failed(ff::WriteError::BadFileName,
                                                "\"" + cp1252::toUtf8(rec.FileName) + "\" is no usable file name."));
            } else {
                const int answer = overwrite().OverwriteCheck(source, ff::joinPath(target, ff::fileNameToPath(name)));
                if (answer == ff::OverwriteCancel) {
                    run.cancelled = true;
                } else if (answer == ff::OverwriteOne) {
                    const ff::WriteResult w = ff::writeRecord(destType, rec, target, writers);
                    if (w.ok()) {
                        ++run.written;
                        settled = i + 1;
                    } else {
                        refused(w);
                    }
                } else {
                    notWritten(path, QStringLiteral("\"%1\" is already in the target folder and was kept")
                                         .arg(QString::fromStdString(cp1252::toUtf8(name))));
                    settled = i + 1;
                }
            }
        }
        if (!run.cancelled) ctx_.status->StatusDisplay(i + 1, n, start);
    }
    for (int i = settled; i < n; ++i) notWritten(items[i], kStopped);
    batchEnd(active);

    if (QString text = batchSummary(notConverted, n, parts); !text.isEmpty()) {
        if (untitled) text += QStringLiteral("\n\n") + untitledRemedy(destType);
        batch.busy.paused([&] { return ctx_.services.messages->show(QStringLiteral("Convert"), text, Icon::Information); });
    }
    return run;
}

} // namespace quorvane
