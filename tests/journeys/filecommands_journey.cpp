// The file commands as a user gives them: copy and move with every answer to the overwrite
// question, by mouse and by key, delete to the trash, kill, and the Folders menu.
#include "journeys/journey.h"

#include "browser/pane.h"
#include "shell/form1.h"
#include "shell/progressoverlay.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <vector>

using namespace quorvane;
using namespace quorvane::journey;

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class FileCommandsJourney : public Journey {
protected:
    QAbstractItemView* fileView(int p) {
        return mainWindow().findChild<QAbstractItemView*>(QStringLiteral("ListView1_%1_details").arg(p));
    }
    // The row showing `name` in pane p's File View, or -1.
    int rowOf(int p, const QString& name) {
        QAbstractItemView* view = fileView(p);
        for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
            if (view->model()->index(r, 0, view->rootIndex()).data().toString().trimmed() == name) return r;
        return -1;
    }
    // Selects the named rows of the left pane with a click and Ctrl+clicks.
    void select(const QStringList& names) {
        for (int i = 0; i < names.size(); ++i) {
            const int row = rowOf(0, names[i]);
            ASSERT_GE(row, 0) << names[i].toStdString() << " is not listed";
            clickRow(fileView(0), row, i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        }
    }
    // Runs until every armed answer was used and no question is left on the screen.
    void finish(int ms = 8000) {
        EXPECT_TRUE(waitFor([this] { return answersLeft() == 0 && !QApplication::activeModalWidget(); }, ms))
            << answersLeft() << " armed answer(s) never used";
    }
    QString left(const QString& name) { return root() + "/left/" + name; }
    QString right(const QString& name) { return root() + "/right/" + name; }
    bool exists(const QString& path) { return QFileInfo::exists(path); }
};

// The overwrite question during a copy takes the user's key.
TEST_F(FileCommandsJourney, TheOverwriteQuestionOfACopyTakesTheUsersKey) {
    writeFile("left/a.txt", "new");
    writeFile("right/a.txt", "old");
    startProgram(folder("left"), folder("right"));
    auto* list = mainWindow().findChild<QAbstractItemView*>("ListView1_0_details");
    clickRow(list, 1);
    pressKeyWhenModal(Qt::Key_Return); // the folder chooser: the other pane's folder
    pressKeyWhenModal(Qt::Key_Return); // the overwrite question
    press(Qt::Key_F5);
    waitFor([this] { return answersLeft() == 0 && !QApplication::activeModalWidget(); }, 8000);
    EXPECT_EQ(contents(root() + "/right/a.txt"), "new");
}

// What the status line and the progress bar showed on the screen: each painting of them.
class PaintWatch : public QObject {
public:
    PaintWatch(QLabel* label, ProgressOverlay* bar) : label_(label), bar_(bar) {
        label->installEventFilter(this);
        bar->installEventFilter(this);
    }
    QStringList labelTexts;
    std::vector<int> barPercents;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            if (watched == label_) labelTexts << label_->text();
            if (watched == bar_) barPercents.push_back(bar_->percent());
        }
        return false;
    }

private:
    QLabel* label_;
    ProgressOverlay* bar_;
};

// A big file's copy shows how far it is while it runs: the window is not frozen.
TEST_F(FileCommandsJourney, ABigCopyShowsItsProgressWhileItRuns) {
    // Made sparse; the copy still writes all of its bytes.
    const QString big = writeFile("left/big.bin", {});
    ASSERT_TRUE(QFile(big).resize(48 << 20));
    startProgram(folder("left"), folder("right"));
    auto* label = mainWindow().findChild<QLabel*>("Label3");
    auto* bar = static_cast<ProgressOverlay*>(mainWindow().findChild<QWidget*>("ProgressBar"));
    ASSERT_TRUE(label && bar);
    select({"big.bin"});
    pressKeyWhenModal(Qt::Key_Return); // the folder chooser
    PaintWatch watch(label, bar);
    press(Qt::Key_F5);
    finish();
    EXPECT_EQ(QFileInfo(right("big.bin")).size(), 48 << 20);
    EXPECT_FALSE(watch.labelTexts.filter(QRegularExpression("^\\d+ %$")).isEmpty())
        << "the status line showed: " << watch.labelTexts.join(" | ").toStdString();
    EXPECT_TRUE(std::any_of(watch.barPercents.begin(), watch.barPercents.end(), [](int p) { return p > 0; }));
    // Done: the status line is empty again.
    EXPECT_EQ(label->text(), "");
}

// --- Copy and move, each answer to the overwrite question, by mouse and by key ---------------

enum class By { Mouse, Keys };

struct OverwriteAnswer {
    const char* button;    // the button the mouse clicks
    std::vector<int> keys; // or the keys pressed in the question
    int questions;         // questions asked for the two files that exist in the target
    bool replaces;         // a.txt and b.txt are written over
    bool goesOn;           // c.txt, after them, is copied or moved
};

struct AnswerCase {
    const char* command; // "Copy" (F5) or "Move" (F6)
    By by;
    OverwriteAnswer answer;
};

std::ostream& operator<<(std::ostream& os, const AnswerCase& c) {
    return os << c.command << " / " << c.answer.button << (c.by == By::Mouse ? " by mouse" : " by keys");
}

// Each question starts on "Overwrite", the default; Tab walks the row of buttons.
const OverwriteAnswer kOverwrite{"Overwrite", {Qt::Key_Return}, 2, true, true};
const OverwriteAnswer kIgnore{"Ignore", {Qt::Key_Tab, Qt::Key_Return}, 2, false, true};
const OverwriteAnswer kOverwriteAll{"Overwrite All", {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space}, 1, true, true};
const OverwriteAnswer kIgnoreAll{"Ignore All", {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return}, 1, false, true};
const OverwriteAnswer kCancel{"Cancel", {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return}, 1, false, false};
const OverwriteAnswer kCancelByEsc{"Cancel", {Qt::Key_Escape}, 1, false, false};

class OverwriteAnswerJourney : public FileCommandsJourney, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(OverwriteAnswerJourney, EachAnswerDoesWhatItSays) {
    const AnswerCase& c = GetParam();
    const bool move = QLatin1String(c.command) == QLatin1String("Move");
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) writeFile(QStringLiteral("left/") + name, QByteArray("new ") + name);
    writeFile("right/a.txt", "old a.txt");
    writeFile("right/b.txt", "old b.txt");
    startProgram(folder("left"), folder("right"));
    select({"a.txt", "b.txt", "c.txt"});

    pressKeyWhenModal(Qt::Key_Return); // the folder chooser: the other pane's folder
    for (int i = 0; i < c.answer.questions; ++i) {
        if (c.by == By::Mouse) {
            clickButtonWhenModal(QString::fromLatin1(c.answer.button));
        } else {
            whenModal([keys = c.answer.keys](QWidget*) {
                for (int key : keys) press(key);
            });
        }
    }
    press(move ? Qt::Key_F6 : Qt::Key_F5);
    finish();

    ASSERT_EQ(modalsSeen().size(), static_cast<size_t>(1 + c.answer.questions));
    for (size_t i = 1; i < modalsSeen().size(); ++i) EXPECT_EQ(modalsSeen()[i].title, "Overwrite?");
    for (const char* name : {"a.txt", "b.txt"}) {
        EXPECT_EQ(contents(right(name)), (c.answer.replaces ? "new " : "old ") + QByteArray(name)) << name;
        // A moved file leaves its folder; a skipped one stays.
        EXPECT_EQ(exists(left(name)), !(move && c.answer.replaces)) << name;
    }
    EXPECT_EQ(exists(right("c.txt")), c.answer.goesOn);
    EXPECT_EQ(exists(left("c.txt")), !(move && c.answer.goesOn));
    // The panes show the result.
    EXPECT_EQ(rowOf(1, "c.txt") >= 0, c.answer.goesOn);
}

std::vector<AnswerCase> answerCases() {
    std::vector<AnswerCase> out;
    for (const char* command : {"Copy", "Move"}) {
        for (const OverwriteAnswer& a : {kOverwrite, kIgnore, kOverwriteAll, kIgnoreAll, kCancel}) {
            out.push_back({command, By::Mouse, a});
            out.push_back({command, By::Keys, a});
        }
        out.push_back({command, By::Keys, kCancelByEsc});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(FileCommands, OverwriteAnswerJourney, ::testing::ValuesIn(answerCases()),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) {
                             std::string name = std::string(info.param.command) + "_" + info.param.answer.button +
                                                (info.param.by == By::Mouse ? "_ByMouse" : "_ByKeys") +
                                                (info.param.answer.keys.front() == Qt::Key_Escape ? "Esc" : "");
                             std::erase(name, ' ');
                             return name;
                         });
