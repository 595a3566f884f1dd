#pragma once
// The plug-in type dialog: a label, a file ending and where the scan takes a found file's name from.
#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quorvane {

class IMainWindowLink;
class IMessageBox;
class SmallDialogBehaviour;

class FrmPluginType : public QDialog {
    Q_OBJECT
public:
    FrmPluginType(IMessageBox& messages, IMainWindowLink* link, QWidget* parent = nullptr);

    // Fills the boxes for "Edit"; a name source outside 0..3 keeps the option chosen.
    void setEntry(const QString& label, const QString& ending, int nameSource);
    QString label() const;
    // The ending as cleaned by OK (lower case, no "." or "*").
    QString ending() const;
    int nameSource() const;

    // 0 OK: checks the boxes and closes; 1 Cancel: empties them and closes.
    void Command1_Click(int index);

    std::array<QLineEdit*, 2> Text1{};
    std::array<QRadioButton*, 4> Option1{};
    std::array<QPushButton*, 2> Command1{};
    SmallDialogBehaviour* behaviour = nullptr; // roll up, move, F1

protected:
    void reject() override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    IMessageBox& messages_;
    IMainWindowLink* link_;
};

} // namespace quorvane
