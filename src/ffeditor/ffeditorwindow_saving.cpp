// Saving the filter in one of the five formats, emptying the editor, random slider values.
#include "ffeditor/ffeditorwindow.h"

#include "ffeditor/fillguard.h"
#include "ffeditor/model/previewplan.h"
#include "ffeditor/model/saving.h"
#include "ffeditor/model/spots.h"
#include "ffeditor/recordtext.h"
#include "ffformats/convert.h"
#include "ffformats/overwrite.h"
#include "ffformats/filter_text.h"
#include "imaging/imaging.h"
#include "imaging/picturebox.h"
#include "imaging/wrappers.h"
#include "platform/messagebox.h"
#include "platform/programfolder.h"
#include "core/cp1252.h"
#include "program/appstate.h"
#include "program/catalogue.h"
#include "program/folderchooser.h"
#include "settings/preferences.h"
#include "settings/writeroptions.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QPlainTextEdit>

namespace quorvane::ffeditor {

namespace {

std::string pathText(const QString& path) { return QFile::encodeName(path).toStdString(); }

ff::WriterOptions saveOptions(const Preferences* prefs) { return prefs ? writerOptions(*prefs) : ff::WriterOptions(); }

} // namespace

bool FFEditorWindow::SaveFilterAs(int kind) {
    if (kind < 0 || kind >= kSaveKinds || !ctx_.services.messages) return false;
    IMessageBox& box = *ctx_.services.messages;
    // The name may have come from a file or the clipboard: only its plain file name is used, so
    // the file always lands in the target folder.
    const std::string shown = recordBytes(c_.Label6[0]->text());
    const std::optional<std::string> caption = saveCaption(kind, shown);
    if (!caption) {
        const QString name = c_.Label6[0]->text();
        QString why;
        switch (saveNameFault(shown)) {
        case SaveNameFault::NothingBeforeDot:
            why = QStringLiteral("The filename \"%1\" has no name before its first \".\": a filter is saved under the "
                                 "name before it. Click the filename and type a name such as \"MyFilter\".")
                      .arg(name);
            break;
        case SaveNameFault::NotAFileName:
            why = QStringLiteral("\"%1\" is not a filename. Click it and type a name such as \"MyFilter\".").arg(name);
            break;
        default: why = QStringLiteral("Filename isn't specified!"); break;
        }
        box.show(QStringLiteral("Error"), why, Icon::Exclamation);
        return false;
    }
    if (saveKindWritesNothing(kind)) {
        box.show(QStringLiteral("Error"), QStringLiteral("This format cannot be saved."), Icon::Exclamation);
        return false;
    }
    AppState& state = *ctx_.state;
    if (!(ctx_.prefs && ctx_.prefs->passivePaneFolder())) {
        if (!ctx_.chooser) return false;
        // The chooser moves the passive pane: with the panes' roles swapped for its time, the
        // chosen folder becomes the active pane's.
        struct Swap {
            int& switchy;
            int was;
            ~Swap() { switchy = was; }
        } swap{state.Switchy, state.Switchy};
        state.Switchy = 1 - swap.was;
        const FolderChoice choice = ctx_.chooser->SelectFolder(state.Switchy, false);
        if (choice.folder.isEmpty()) return false;
    }
    const int active = state.Switchy;
    const QString folder = ctx_.paneFolder ? ctx_.paneFolder(active) : QString();
    if (folder.isEmpty()) return false;

    EditorToFilter();
    ff::FilterRecord& rec = state.FilterRecord;
    // The file holds the filter the preview showed.
    applyOneBox(rec, oneBox());
    rec.pFlag = true;
    c_.Label6[0]->setText(recordText(*caption));
    rec.FileName = *caption;

    ff::ConvertWriters writers;
    writers.plugin = saveOptions(ctx_.prefs);
    if (ctx_.services.folder) writers.context.programFolder = pathText(ctx_.services.folder->userDir());
    // The file is made first: what cannot be written is refused before the user is asked about
    // overwriting, and the question names exactly the file the writer writes.
    ff::PreparedWrite file;
    if (kind == SaveText) {
        const ff::PresetSpots spots = presetSpots();
        file = ff::prepareTXT(rec, pathText(folder), &spots);
    } else {
        file = ff::prepareRecord(saveDestType(kind), rec, pathText(folder), writers);
    }
    if (file.result.ok() && ctx_.overwrite) {
        const int answer = ctx_.overwrite->OverwriteCheck("", file.result.targetPath);
        ctx_.overwrite->OverwriteCheck("", "");
        if (answer != ff::OverwriteOne) return false;
    }
    const ff::WriteResult w = ff::writePrepared(file, rec);
    if (!w.ok()) {
        box.show(QStringLiteral("Error"), QString::fromStdString(cp1252::toUtf8(w.message)), Icon::Exclamation);
        return false;
    }
    if (kind == SavePlugin && ctx_.catalogue) ctx_.catalogue->invalidateFolder(folder);
    if (ctx_.refreshPane) ctx_.refreshPane(active);
    return true;
}

bool FFEditorWindow::ResetEditor() {
    if (!ctx_.services.messages ||
        ctx_.services.messages->show(QStringLiteral("Attention"), QStringLiteral("Delete the current filter?"),
                                     Icon::None, Buttons::OKCancel) != AnsOK)
        return false;
    {
        FillGuard guard(filling_);
        static const char* const kPlaceholders[5] = {"Filename", "Category", "Filtername", "Author", "Copyright"};
        for (int i = 0; i < 5; ++i) c_.Label6[i]->setText(QLatin1String(kPlaceholders[i]));
        for (int j = 0; j < 4; ++j) c_.Text5[j]->setPlainText(QLatin1String(j == 0 ? "a" : kDefaultCode[j - 1]));
        for (int k = 0; k < 8; ++k) {
            showSliderValue(k, 0, QStringLiteral("0"));
            c_.Label7[k]->setText(QString());
            setSliderShown(k, false);
        }
    }
    // Outside the guard: a map that was on is switched off by its own handler, which empties its
    // name in the record.
    for (QCheckBox* map : c_.Check1) map->setChecked(false);
    c_.Picture1->Cls();
    imaging::DrawImageCentered(ctx_.imaging->lib(), ctx_.imaging->ThumbnailImage, *c_.Picture1);
    c_.Picture1->repaint();
    return true;
}

bool FFEditorWindow::sliderLocked(int k) const { return c_.Label7[k]->font().strikeOut(); }

void FFEditorWindow::setSliderLocked(int k, bool locked) {
    QFont f = c_.Label7[k]->font();
    f.setStrikeOut(locked);
    c_.Label7[k]->setFont(f);
}

void FFEditorWindow::RandomizeSliders() {
    {
        FillGuard guard(filling_);
        for (int k = 0; k < 8; ++k) {
            if (!randomizable(c_.Label7[k]->text().isEmpty(), c_.Check1[k / 2]->isChecked(), sliderLocked(k))) continue;
            const int v = randomSliderValue(ctx_.services.random ? ctx_.services.random->next() : 0.0);
            showSliderValue(k, v, QString::number(v));
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    UpdatePreview();
}

} // namespace quorvane::ffeditor
