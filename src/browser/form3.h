#pragma once
// The input dialog: one line of text, or a choice from a list that can be typed over. Callers
// set the title and fill it, ask, and read Text1 or Combo1 when the answer is yes. It is kept
// for the whole run: "OK" only hides it, so the next caller finds the last texts; any other
// way of closing puts it back in its first state.
#include <QDialog>
#include <QStringList>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace quorvane {

class IDialogs;
class SmallDialogBehaviour;

class Form3 : public QDialog {
    Q_OBJECT
public:
    // help opens a page of the help folder (F1).
    Form3(QWidget* parent, std::function<void(const QString& page)> help);

    QLineEdit* Text1 = nullptr;
    QComboBox* Combo1 = nullptr;    // hidden until a caller shows it
    QPushButton* Command1 = nullptr; // "Cancel"
    QPushButton* Command2 = nullptr; // "OK"
    SmallDialogBehaviour* behaviour = nullptr;

    // Whether the last showing ended with "OK" (Enter, or an item chosen from the list).
    bool DialogOK = false;

    // Shows the dialog modally through the dialogs service and returns DialogOK, which is
    // true only when this showing ended with "OK".
    bool ask(IDialogs& dialogs);

    // The choice form: the list holds `choices` and the box shows it, its text empty, so that
    // only what the user chooses or types is an answer. The caller hides the box when done.
    void offerChoices(const QStringList& choices);

    void Command2_Click();
    void Command1_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resetToDesign();
    void placeControls(int width);
    int widthForTitle() const;
    std::function<void()> help_;
};

} // namespace quorvane
