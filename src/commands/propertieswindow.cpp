/*
 * Builds a dialog that shows one path's properties as labelled rows of selectable text. The
 * constructor gathers the facts from QFileInfo and one lstat call and passes each field with its
 * text to addRow. That puts the row on the form and also remembers it, so value() can find the
 * text again by field name. The form layout must exist before the first addRow call.
 */
#include "commands/propertieswindow.h"

#include "platform/titlebuttons.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QMimeDatabase>
#include <QVBoxLayout>

#include <sys/stat.h>

namespace quorvane {

QString sizeText(qint64 bytes) {
    const QLocale l(QLocale::English, QLocale::UnitedStates);
    QString out = l.toString(bytes) + QStringLiteral(" bytes");
    // Under 1024 bytes a second figure would only repeat the first. The unit steps are powers of
    // 1024: 1572864 gives "1,572,864 bytes (1.5 MB)".
    if (bytes >= 1024) out += QStringLiteral(" (%1)").arg(l.formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat));
    return out;
}

QString permissionText(unsigned mode) {
    static const char flags[] = "rwxrwxrwx";
    QString out;
    // The mask starts at owner read and moves right one bit per letter, so i = 3 tests 040, group
    // read. Mode 0644 gives "rw-r--r--".
    for (int i = 0; i < 9; ++i) out += (mode & (0400u >> i)) ? QLatin1Char(flags[i]) : QLatin1Char('-');
    return out;
}

PropertiesWindow::PropertiesWindow(const QString& path, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PropertiesWindow"));
    const QFileInfo info(path);
    // fileName() is empty for a path that ends in "/", the root included; the whole path stands in
    // for it.
    setWindowTitle(QStringLiteral("Properties of %1").arg(info.fileName().isEmpty() ? path : info.fileName()));
    setTitleButtons(*this, TitleButtons::Close);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    form_ = new QFormLayout;
    layout->addLayout(form_);

    struct stat st{};
    // lstat does not follow a link, so the mode is the link's own. If it fails, the Permissions
    // row is left out.
    const bool haveStat = ::lstat(path.toLocal8Bit().constData(), &st) == 0;
    const QLocale l(QLocale::English, QLocale::UnitedStates);
    const QString when = QStringLiteral("dddd, MMMM d, yyyy  HH:mm:ss");

    addRow(QStringLiteral("Name"), info.fileName().isEmpty() ? path : info.fileName());
    addRow(QStringLiteral("Folder"), info.absolutePath());
    if (info.isSymLink()) addRow(QStringLiteral("Link to"), info.symLinkTarget());
    QString kind;
    if (info.isDir()) kind = QStringLiteral("Folder");
    else kind = QMimeDatabase().mimeTypeForFile(info).comment();
    addRow(QStringLiteral("Type"), kind);
    if (!info.isDir()) addRow(QStringLiteral("Size"), sizeText(info.size()));
    addRow(QStringLiteral("Modified"), l.toString(info.lastModified(), when));
    if (info.birthTime().isValid()) addRow(QStringLiteral("Created"), l.toString(info.birthTime(), when));
    addRow(QStringLiteral("Accessed"), l.toString(info.lastRead(), when));
    addRow(QStringLiteral("Owner"), QStringLiteral("%1, group %2").arg(info.owner(), info.group()));
    if (haveStat) addRow(QStringLiteral("Permissions"), QStringLiteral("%1 (%2)").arg(permissionText(st.st_mode), QString::number(st.st_mode & 07777, 8)));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void PropertiesWindow::addRow(const QString& field, const QString& value) {
    auto* label = new QLabel(value, this);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setObjectName(field);
    form_->addRow(field + QLatin1Char(':'), label);
    // The dialog owns the labels as their parent; rows_ only points at them.
    rows_.append({field, label});
}

QString PropertiesWindow::value(const QString& field) const {
    for (const auto& r : rows_)
        if (r.first == field) return r.second->text();
    return {};
}

} // namespace quorvane
