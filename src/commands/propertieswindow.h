#pragma once
// The properties of one file or folder: name, folder, kind, size, dates, owner and group,
// permissions, and a link's target. Read once when the window is made.
#include <QDialog>

class QFormLayout;
class QLabel;

namespace quorvane {

class PropertiesWindow : public QDialog {
    Q_OBJECT
public:
    PropertiesWindow(const QString& path, QWidget* parent);

    // The value shown for a field ("Name", "Folder", "Size", ...); "" when the field is not shown.
    QString value(const QString& field) const;

private:
    void addRow(const QString& field, const QString& value);
    QFormLayout* form_ = nullptr;
    QList<QPair<QString, QLabel*>> rows_;
};

// "1,234,567 bytes (1.2 MB)"
QString sizeText(qint64 bytes);
// "rwxr-xr-x" for the permission bits of a file.
QString permissionText(unsigned mode);

} // namespace quorvane
