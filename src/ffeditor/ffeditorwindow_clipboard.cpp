// The filter on the clipboard as filter text, the preview as a picture, and the printed listing.
#include "ffeditor/ffeditorwindow.h"

#include "ffeditor/model/previewplan.h"
#include "ffeditor/recordtext.h"
#include "ffformats/filter_text.h"
#include "imaging/picturebox.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/messagebox.h"
#include "program/appstate.h"
#include "settings/preferences.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>

namespace quorvane::ffeditor {

void FFEditorWindow::CopyFilter() {
    EditorToFilter();
    ff::FilterRecord& rec = ctx_.state->FilterRecord;
    // The copy is the filter the preview showed.
    applyOneBox(rec, oneBox());
    QGuiApplication::clipboard()->setText(recordText(ff::filterText(rec)));
}

bool FFEditorWindow::PasteFilter() {
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty()) return false;
    // The user keeps the filter on Cancel: nothing is pasted over it.
    if (!ResetEditor()) return false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    // Read where it is, with the line end a file would have after it.
    const std::string bytes = recordBytes(text) + "\r\n";
    ff::TextReadInfo info;
    ff::ReaderOptions options;
    options.noFFOptimize = ctx_.prefs && ctx_.prefs->noFFOptimize();
    const ff::ReadResult r = ff::readFilterText(bytes, true, ctx_.state->FilterRecord, options, info);
    if (r) {
        FilterToEditor();
        for (int n = 0; n < 10; ++n)
            if (info.presets[n]) markSpot(n);
    } else if (ctx_.services.messages) {
        if (info.formatViolation)
            ctx_.services.messages->show(QStringLiteral("Error"), QStringLiteral("Clipboard: Format Violation"),
                                         Icon::Exclamation);
        else if (r.status == ff::ReadStatus::Unreadable)
            ErrorMessage(*ctx_.services.messages,
                         appError(info.errorNumber, QString::fromStdString(cp1252::toUtf8(r.reason))));
    }
    UpdatePreview();
    return static_cast<bool>(r);
}

ListingSource FFEditorWindow::listingSource() const {
    ListingSource s;
    auto text = [](const QString& t) { return t.toStdString(); };
    for (int i = 0; i < 5; ++i) s.info[i] = text(c_.Label6[i]->text());
    for (int j = 0; j < 4; ++j) s.code[j] = text(c_.Text5[j]->toPlainText());
    // The listing shows the filter the preview ran: one box stands for the three colours.
    if (oneBox()) s.code[2] = s.code[3] = s.code[1];
    for (int i = 0; i < 4; ++i) s.mapOn[i] = c_.Check1[i]->isChecked();
    for (int k = 0; k < 8; ++k) {
        s.names[k] = text(c_.Label7[k]->text());
        s.values[k] = text(c_.Label1[k]->text());
    }
    return s;
}

bool FFEditorWindow::PrintFilter() {
    if (!ctx_.services.dialogs) return false;
    QPrinter printer(QPrinter::HighResolution);
    if (!ctx_.services.dialogs->choosePrinter(this, printer)) return false;
    QPainter p;
    if (!p.begin(&printer)) return false;
    // A fixed-pitch 12-point font: 60 characters of code and the key fit any paper's width.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(12);
    p.setFont(font);
    const QFontMetrics metrics(font, &printer);
    const int lineHeight = std::max(1, metrics.lineSpacing());
    const int pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    const auto pages = listingPages(listingLines(listingSource()), pageHeight / lineHeight);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !printer.newPage()) return false;
        int y = metrics.ascent();
        for (const std::string& line : pages[i]) {
            p.drawText(0, y, QString::fromStdString(line));
            y += lineHeight;
        }
    }
    return p.end();
}

void FFEditorWindow::CopyPreview() { QGuiApplication::clipboard()->setImage(c_.Picture1->canvas()); }

} // namespace quorvane::ffeditor
