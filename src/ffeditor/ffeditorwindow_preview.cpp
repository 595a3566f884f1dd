// The live preview: the editor's filter written as the preview plug-in and run on a scaled copy
// of the preview picture; the large preview in the Picture Editor; choosing a preview picture.
#include "ffeditor/ffeditorwindow.h"

#include "ffeditor/fillguard.h"
#include "ffeditor/model/previewplan.h"
#include "ffeditor/recordtext.h"
#include "ffengine/ffengine.h"
#include "ffformats/write8bf.h"
#include "imaging/imaging.h"
#include "imaging/picturebox.h"
#include "imaging/wrappers.h"
#include "core/cp1252.h"
#include "platform/busyscope.h"
#include "platform/messagebox.h"
#include "platform/programfolder.h"
#include "program/appstate.h"
#include "program/pictures.h"
#include "settings/preferences.h"

#include <QCheckBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace quorvane::ffeditor {

namespace {

const QString kTitle = QStringLiteral("Filter Factory Editor");
const char* const kChannelNames[4] = {"R", "G", "B", "A"};

std::string pathText(const QString& path) { return path.toStdString(); }

ff::WriterOptions previewOptions(const Preferences* prefs) {
    ff::WriterOptions o;
    if (!prefs) return o;
    // Only these two options change what a preview plug-in does: its standalone flag and title.
    const FFWriteOptions w = prefs->ffWriteOptions();
    o.editorPlugin = w.editorPlugin;
    o.demoPlugin = w.demoPlugin;
    return o;
}

ff::WriterContext writerContext(const EditorContext& ctx) {
    ff::WriterContext w;
    if (ctx.services.folder) w.programFolder = pathText(ctx.services.folder->userDir());
    w.previewFolder = pathText(ctx.imaging->previewFolder());
    return w;
}

} // namespace

bool FFEditorWindow::autoPreview() const { return c_.Check2->isChecked(); }
bool FFEditorWindow::oneBox() const { return c_.Command10->text() == QLatin1String("3"); }

void FFEditorWindow::UpdatePreview() {
    if (filling_) return;
    {
        FillGuard guard(filling_);
        for (int j = 0; j < 4; ++j)
            if (c_.Text5[j]->toPlainText().isEmpty())
                c_.Text5[j]->setPlainText(QLatin1String(kDefaultCode[j == 0 ? 3 : j - 1]));
    }
    setWindowTitle(QStringLiteral("Calculating..."));
    imaging::Imaging& img = *ctx_.imaging;
    int width = c_.Picture1->width();
    int height = c_.Picture1->height();
    if (!imaging::CopyImageResized(img.lib(), width, height, img.ThumbnailImage, img.WorkingImage)) {
        setWindowTitle(kTitle);
        return;
    }
    EditorToFilter();
    runPreviewPlan();
    setWindowTitle(kTitle);
}

bool FFEditorWindow::runPreviewPlan() {
    ff::FilterRecord& shared = ctx_.state->FilterRecord;
    const PreviewPlan plan = planPreview(shared, oneBox(), alphaDisplay());
    // A filter that does not compile keeps the last good picture; what is wrong, and where, goes
    // to the status line, never into a box while the user types.
    for (const ff::FilterRecord& run : plan.runs) {
        const ffengine::Filter check({run.CodeR, run.CodeG, run.CodeB, run.CodeA});
        if (!check.ok()) {
            const ffengine::CompileError& e = check.error();
            const QString channel = e.channel >= 0 && e.channel < 4 ? QLatin1String(kChannelNames[e.channel]) : QString();
            showSyntaxError(QStringLiteral("Syntax error in %1 at %2: %3")
                                .arg(channel)
                                .arg(e.position + 1)
                                .arg(QString::fromStdString(e.message)));
            return false;
        }
    }
    showSyntaxError({});
    const ff::WriterOptions options = previewOptions(ctx_.prefs);
    const ff::WriterContext context = writerContext(ctx_);
    bool ran = true;
    for (const ff::FilterRecord& run : plan.runs) {
        ff::FilterRecord written = run;
        const ff::WriteResult w = ff::Write8bf(written, pathText(ctx_.imaging->previewFolder()), true, options, context);
        if (!w.ok()) {
            showSyntaxError(QString::fromStdString(w.message));
            ran = false;
            break;
        }
        ran = ctx_.imaging->PluginInvoke(ctx_.imaging->previewFolder(), QString::fromLatin1(ff::kPreviewPluginName),
                                         c_.Picture1, true, this) && ran;
        c_.Picture1->repaint();
    }
    // The record keeps what the preview ran, as the last run had it.
    if (!plan.runs.empty()) shared = plan.runs.back();
    if (ran && plan.alphaMark) {
        QPainter p(&c_.Picture1->canvas());
        QFont font(QStringLiteral("Arial"), 8);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(255, 0, 0));
        const QFontMetrics m(font);
        const QString mark = QStringLiteral("Alpha");
        // 80 twips from the bottom-right corner.
        const int inset = 80 / kTwipsPerPixel;
        p.drawText(c_.Picture1->width() - m.horizontalAdvance(mark) - inset,
                   c_.Picture1->height() - m.height() - inset + m.ascent(), mark);
        p.end();
        c_.Picture1->repaint();
    }
    if (ran) {
        ++previewCount_;
        Q_EMIT previewUpdated();
    }
    return ran;
}

void FFEditorWindow::showSyntaxError(const QString& text) {
    c_.Status->setText(text);
    c_.Status->setToolTip(text);
}

void reportRefusedFilter(IMessageBox* messages, const QString& what, const std::string& why) {
    if (!messages) return;
    messages->show(QStringLiteral("Error"), what + QLatin1Char('\n') + QString::fromStdString(cp1252::toUtf8(why)),
                   Icon::Exclamation);
}

bool FFEditorWindow::ShowLargePreview() {
    imaging::Imaging& img = *ctx_.imaging;
    BusyScope busy;
    setWindowTitle(QStringLiteral("Calculating ..."));
    imaging::OpenImageFile(img.lib(), *ctx_.services.messages, img.OriginalBMP, img.WorkingImage, false);
    imaging::ImageInfo info;
    std::int32_t option = 0;
    if (img.WorkingImage && img.lib().ImgGetInfoStruct(img.WorkingImage, info, option) == 1 && info.bitsPerPixel < 24) {
        if (const imaging::ImageHandle raised = img.lib().ImgIncreaseColors(img.WorkingImage, 24)) {
            imaging::CloseImage(img.lib(), img.WorkingImage);
            img.WorkingImage = raised;
        }
    }
    EditorToFilter();
    ff::FilterRecord rec = ctx_.state->FilterRecord;
    applyOneBox(rec, oneBox());
    bool ran = false;
    if (img.WorkingImage) {
        const ff::WriteResult w = ff::Write8bf(rec, pathText(img.previewFolder()), true, previewOptions(ctx_.prefs),
                                               writerContext(ctx_));
        if (!w.ok()) {
            setWindowTitle(kTitle);
            imaging::CloseImage(img.lib(), img.WorkingImage);
            reportRefusedFilter(ctx_.services.messages, QStringLiteral("The filter can't be applied:"), w.message);
            return false;
        }
        ran = img.PluginInvoke(img.previewFolder(), QString::fromLatin1(ff::kPreviewPluginName), nullptr, false, this);
    }
    setWindowTitle(kTitle);
    // The Picture Editor takes the picture under no name, so saving it asks for a file rather
    // than overwriting the preview picture it came from.
    if (ran && ctx_.pictures) {
        const imaging::ImageHandle handle = std::exchange(img.WorkingImage, 0);
        ctx_.pictures->showPicture(handle, QString());
        return true;
    }
    imaging::CloseImage(img.lib(), img.WorkingImage);
    return false;
}

void FFEditorWindow::SaveFilteredPicture() {
    // Save As acts on the picture the Picture Editor shows: only a fresh run may be saved.
    if (ShowLargePreview() && ctx_.pictures) ctx_.pictures->savePictureAs();
}

bool FFEditorWindow::OpenPreviewPicture() {
    if (filling_ || !ctx_.pictures) return false;
    // The picture menu's "Open Preview Image...": the thumbnail, the picture list and its stored
    // values follow there, and this window hears of the new picture through
    // previewPictureChanged, which sizes the box and recomputes the preview.
    return ctx_.pictures->OpenPreviewPicture();
}

void FFEditorWindow::sizePreviewBox() {
    imaging::Imaging& img = *ctx_.imaging;
    imaging::SizePictureToImage(img.lib(), *c_.Picture1, img.ThumbnailImage);
    c_.Picture1->Cls();
    imaging::DrawImageCentered(img.lib(), img.ThumbnailImage, *c_.Picture1);
}

void FFEditorWindow::previewPictureChanged() {
    sizePreviewBox();
    if (isVisible()) UpdatePreview();
}

} // namespace quorvane::ffeditor
