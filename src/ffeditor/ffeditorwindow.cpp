// The editor window's life cycle, its background, the code boxes and their lists.
#include "ffeditor/ffeditorwindow.h"

#include "ffeditor/fillguard.h"
#include "ffeditor/model/layout.h"
#include "ffeditor/recordtext.h"
#include "imaging/imaging.h"
#include "imaging/picturebox.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/messagebox.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"
#include "platform/windowmove.h"
#include "settings/mainwindowlink.h"
#include "settings/preferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QUrl>
#include <QUrlQuery>
#include <QWindow>

#include <algorithm>

namespace quorvane::ffeditor {

// Builds the editor window and turns mouse, keyboard and control signals into calls on the
// handlers that keep the filter and its preview up to date. The constructor makes the controls,
// reads the snippets, loads the skin and sizes the preview before connectControls runs, so what
// happens during this setup reaches none of the handlers connected there. From then on a change
// takes one path: a signal or filtered event reaches a handler, the handler updates the controls,
// and UpdatePreview follows when autoPreview() allows it. Handlers that could be set off by the
// logic's own writes test filling_ first. A code box is open when its Label2 caption is bold and
// its Text5 is not hidden, so both must change together.
FFEditorWindow::FFEditorWindow(const EditorContext& context, const QString& interfaceFile, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint), ctx_(context) {
    setObjectName(QStringLiteral("FFEditorType1"));
    resize(kDesignWidth, kDesignHeight);
    c_ = buildEditorControls(this);
    drag_ = new WindowDrag(this);
    c_.Check2->setChecked(true);
    timer1_.setInterval(2000);
    timer1_.setSingleShot(true);
    // A thumbnail that already exists is kept; one is prepared here just when there is none,
    // because the preview box is sized further down.
    if (ctx_.imaging->ThumbnailImage == 0) ctx_.imaging->PreparePreviewPic();
    readSnippets();
    LoadInterface(interfaceFile);
    sizePreviewBox();
    connectControls();
}

FFEditorWindow::~FFEditorWindow() = default;

// Runs once, at the end of the constructor; a second call would connect the handlers again and run
// them twice per signal.
void FFEditorWindow::connectControls() {
    for (int k = 0; k < 8; ++k) {
        connect(c_.HScroll1[k], &QScrollBar::valueChanged, this, [this, k] { HScroll1_Change(k); });
        // While the slider is held down, valueChanged moves the caption and knob but
        // HScroll1_Change holds back the preview. Letting go changes no value, so this second
        // signal is what draws the preview after a drag.
        connect(c_.HScroll1[k], &QScrollBar::sliderReleased, this, [this, k] { HScroll1_Change(k); });
        connect(c_.Picture2[k], &SliderTrack::pressed, this, [this, k](int x) { GraphSliderStep(k, x); });
        connect(c_.Picture2[k], &SliderTrack::released, this, [this] { stopSliderStep(); });
        connect(c_.Picture3[k], &SliderKnob::dragged, this, [this, k](int x) { GraphSliderDrag(k, x); });
        // GraphSliderDrag moves the knob and caption without a preview, so the preview for a knob
        // drag is drawn here, once, on release.
        connect(c_.Picture3[k], &SliderKnob::released, this, [this] {
            if (autoPreview()) UpdatePreview();
        });
        connect(c_.Label1[k], &ClickLabel::clicked, this, [this, k] { beginLabelEdit(c_.Label1[k]); });
        connect(c_.Label7[k], &ClickLabel::clicked, this, [this, k] { beginLabelEdit(c_.Label7[k]); });
    }
    connect(&stepTimer_, &QTimer::timeout, this, [this] { stepOnce(); });
    for (int i = 0; i < 5; ++i)
        connect(c_.Label6[i], &ClickLabel::clicked, this, [this, i] { beginLabelEdit(c_.Label6[i]); });
    connect(c_.Text10, &QLineEdit::editingFinished, this, [this] { CommitLabelEdit(); });
    for (int i = 0; i < 4; ++i) {
        // The switch's handler runs also when the logic sets it.
        connect(c_.Check1[i], &QCheckBox::toggled, this, [this, i] { ToggleMapSliders(i); });
        connect(c_.Label2[i], &ClickLabel::clicked, this, [this, i] { Label2_Click(i); });
        connect(c_.Text5[i], &QPlainTextEdit::textChanged, this, [this] { codeEdited(); });
    }
    // Switching this on draws a preview at once, to catch up with edits made while it was off;
    // switching it off leaves the last picture standing.
    connect(c_.Check2, &QCheckBox::toggled, this, [this](bool on) {
        if (on) UpdatePreview();
    });
    connect(c_.Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(c_.Command14, &QPushButton::clicked, this, [this] { ChooseCodeFont(); });
    connect(c_.Command9, &QPushButton::clicked, this, [this] { hide(); });
    connect(c_.Command12, &QPushButton::clicked, this, [this] { showMinimized(); });
    connect(c_.Command16, &QPushButton::clicked, this, [this] { Q_EMIT unloadRequested(); });
    // F1 anywhere in the window, whatever control has the keyboard: the in-place edit box keeps
    // its keys to itself, so the window takes F1 before any control does.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        if (ctx_.prefs && ctx_.prefs->link()) ctx_.prefs->link()->showHelp(QStringLiteral("ffe.htm"));
    });
    connect(&timer1_, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // activated comes from a choice by the user, also when the same entry is chosen again, and not
    // from filling the list. So one snippet can be inserted twice in a row.
    for (int list = 0; list < 2; ++list)
        connect(c_.Combo1[list], &QComboBox::activated, this, [this, list](int entry) { insertSnippetOrFunction(list, entry); });
    c_.Picture1->installEventFilter(this);
    for (SliderTrack* track : c_.Picture2) track->installEventFilter(this);
    // Something dragged over a scroll-bar slider is seen by it, though it is never dropped there.
    for (QScrollBar* bar : c_.HScroll1) {
        bar->setAcceptDrops(true);
        bar->installEventFilter(this);
    }
    // Without tracking, move events would arrive only while a button is held, and the hover marks
    // would stay after the pointer returned to the background.
    setMouseTracking(true);
    auto hover = [this](ClickLabel* l) { connect(l, &ClickLabel::hovered, this, [this, l] { markHover(l); }); };
    for (ClickLabel* l : c_.Label1) hover(l);
    for (ClickLabel* l : c_.Label7) hover(l);
    for (ClickLabel* l : c_.Label6) hover(l);
    for (ClickLabel* l : c_.Label2) hover(l);
    for (ClickLabel* l : c_.Label9) hover(l);
    hover(c_.Label10);
    connect(c_.Label9[4], &ClickLabel::clicked, this, [this] { SaveFilteredPicture(); });
    connect(c_.Label9[0], &ClickLabel::clicked, this, [this] { ClearSpots(); });
    connect(c_.Label9[1], &ClickLabel::clicked, this, [this] { Command8_Click(); });
    connect(c_.Label9[2], &ClickLabel::clicked, this, [this] { ShowLargePreview(); });
    connect(c_.Label9[3], &ClickLabel::clicked, this, [this] { OpenPreviewPicture(); });
    connect(c_.Label9[5], &ClickLabel::clicked, this, [this] { RandomizeSliders(); });
    connect(c_.Label9[6], &ClickLabel::clicked, this, [this] { ResetEditor(); });
    connect(c_.Label9[7], &ClickLabel::clicked, this, [this] { SaveFilterAs(c_.Combo2->currentIndex()); });
    for (int n = 0; n < 10; ++n) {
        connect(c_.Command7[n], &QPushButton::clicked, this, [this, n] { Command7_Click(n); });
        connect(c_.Picture7[n], &SpotMark::clicked, this, [this, n] { Picture7_Click(n); });
    }
    connect(c_.Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(c_.Picture6, &SpotPanel::pressed, this, [this](QPoint at) { Picture6_MouseDown(at); });
    connect(c_.Label10, &ClickLabel::clicked, this, [this] {
        // A skin that gives no designer address leaves this label without effect.
        if (designerMail_.isEmpty() || !ctx_.services.desktop) return;
        QUrl url;
        url.setScheme(QStringLiteral("mailto"));
        url.setPath(designerMail_);
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Your Design"));
        url.setQuery(query);
        if (!ctx_.services.desktop->openUrl(url) && ctx_.services.messages)
            ctx_.services.messages->show(QString(), QStringLiteral("You have no email application installed!"));
    });
}

// Row n of the second list must stay entry n of snippets_, because insertSnippetOrFunction uses
// the row as an index. Both are emptied first, so a file that is absent or cannot be opened leaves
// both empty instead of out of step.
void FFEditorWindow::readSnippets() {
    snippets_.clear();
    c_.Combo1[1]->clear();
    const QString path = ctx_.services.folder ? ctx_.services.folder->find(QStringLiteral("Snipets.db")) : QString();
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) return;
    // The read stops at kMaxSnippetBytes, so an oversized file cannot fill memory; what lies
    // beyond is ignored.
    const QByteArray bytes = f.read(static_cast<qint64>(kMaxSnippetBytes));
    // The namespace must be spelled out: inside the class the plain name finds this member, which
    // takes no arguments.
    const SnippetFile file = ffeditor::readSnippets(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    snippets_ = file.snippets;
    for (const Snippet& s : snippets_) c_.Combo1[1]->addItem(recordText(s.title));
    if (file.linesWithoutCode > 0 && ctx_.services.messages)
        ErrorMessage(*ctx_.services.messages,
                     appError(ErrIllegalCall, QStringLiteral("A line of \"Snipets.db\" has no \";\" after its code.")));
}

// ---- the window as a whole ---------------------------------------------------------------------

void FFEditorWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (background_.isNull()) p.fillRect(rect(), palette().window());
    else p.drawPixmap(0, 0, background_);
}

bool FFEditorWindow::onBackground(const QMouseEvent* event) const {
    // What a control passes on (a plain label, the spot panel's release) is not the background's.
    return childAt(event->position().toPoint()) == nullptr;
}

void FFEditorWindow::mousePressEvent(QMouseEvent* event) {
    if (!onBackground(event)) {
        // A press that a control passed on must not leave an earlier drag armed, or the next
        // movement could move the window.
        drag_->cancel();
        return;
    }
    // The window has no frame: a drag on its background moves it.
    if (event->button() == Qt::LeftButton) drag_->press(event->globalPosition().toPoint());
    if (event->button() == Qt::RightButton) Q_EMIT menuRequested(event->globalPosition().toPoint());
}

void FFEditorWindow::mouseMoveEvent(QMouseEvent* event) {
    // While the window is being dragged the hover marks are left as they are.
    if (drag_->motion(event->globalPosition().toPoint(), event->buttons())) return;
    if (onBackground(event)) clearHoverMarks();
}

// Labels are marked group by group, and entering one group does not clear another. The Label2
// captions do not even clear each other: going straight from the first to the second leaves both
// marked until the pointer crosses the background.
void FFEditorWindow::markHover(ClickLabel* label) {
    auto inArray = [label](const auto& array) { return std::find(array.begin(), array.end(), label) != array.end(); };
    // Within the names and values, only the label under the pointer is white.
    for (const auto* array : {&c_.Label1, &c_.Label7}) {
        if (!inArray(*array)) continue;
        for (ClickLabel* l : *array) l->setMarked(l == label);
    }
    if (inArray(c_.Label6))
        for (ClickLabel* l : c_.Label6) l->setMarked(l == label);
    if (inArray(c_.Label2)) label->setMarked(true);
    if (inArray(c_.Label9))
        for (ClickLabel* l : c_.Label9) l->setFramed(l == label);
    if (label == c_.Label10) label->setFramed(true);
}

void FFEditorWindow::clearHoverMarks() {
    c_.Label10->setFramed(false);
    for (ClickLabel* l : c_.Label9) l->setFramed(false);
    for (ClickLabel* l : c_.Label2) l->setMarked(false);
    for (ClickLabel* l : c_.Label1) l->setMarked(false);
    for (ClickLabel* l : c_.Label7) l->setMarked(false);
    for (ClickLabel* l : c_.Label6) l->setMarked(false);
}

void FFEditorWindow::mouseReleaseEvent(QMouseEvent* event) {
    // This comes before the background test so that a drag ends even when the button is let go
    // over a control.
    if (event->button() == Qt::LeftButton) drag_->release(event->globalPosition().toPoint());
    if (!onBackground(event)) return;
    // Taking the focus from the edit box can already commit the edit through editingFinished; the
    // call below then finds the box hidden and returns. That call is still needed for a box that
    // is open without having the focus.
    if (c_.Text10->hasFocus()) c_.Picture1->setFocus();
    CommitLabelEdit();
    for (int j = 0; j < 4; ++j) {
        c_.Text5[j]->hide();
        QFont f = c_.Label2[j]->font();
        // Label2_Click takes a bold caption to mean an open box, so a box hidden here with its
        // caption left bold would need two clicks to open again.
        f.setBold(false);
        c_.Label2[j]->setFont(f);
    }
    c_.Combo1[0]->setEnabled(false);
    c_.Combo1[1]->setEnabled(false);
}

// Returning true ends the event here; what is not handled goes on to the base class and then to
// the control.
bool FFEditorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::DragEnter) {
        for (int k = 0; k < 8; ++k)
            if (watched == c_.HScroll1[k]) {
                HScroll1_DragOver(k);
                event->ignore(); // nothing is dropped on a slider
                return true;
            }
    }
    if (event->type() == QEvent::KeyPress) {
        // A graphic slider takes the moving keys of the scroll bar it stands for, which keeps the
        // value: the scroll bar's change then moves the knob and the value label.
        static constexpr int kMovingKeys[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,   Qt::Key_Down,
                                              Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
        const int key = static_cast<QKeyEvent*>(event)->key();
        for (int k = 0; k < 8; ++k)
            if (watched == c_.Picture2[k] && std::find(std::begin(kMovingKeys), std::end(kMovingKeys), key) != std::end(kMovingKeys)) {
                // The scroll bar is hidden while the graphic knobs are shown and so gets no keys
                // itself, but an event sent directly still reaches it. Its own steps and limits
                // apply, and valueChanged then leads to HScroll1_Change.
                QCoreApplication::sendEvent(c_.HScroll1[k], event);
                return true;
            }
    }
    if (watched == c_.Picture1 && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The press belongs to the click: on the background behind the preview it would start
        // moving the window, and the release would never come back to the preview.
        return true;
    }
    if (watched == c_.Picture1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Picture1_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FFEditorWindow::Picture1_Click() {
    if (filling_ || !ctx_.pictureMenu) return;
    ctx_.pictureMenu(QCursor::pos());
}

// The destructor does not call this, so it has to be called while the window still exists for the
// path to be kept. Without a settings store nothing is written.
void FFEditorWindow::Form_Unload() {
    if (ctx_.services.settings)
        ctx_.services.settings->save(QStringLiteral("Settings"), QStringLiteral("PreviewPic"), ctx_.imaging->OriginalBMP);
}

// ---- code boxes ----------------------------------------------------------------------------------

void FFEditorWindow::codeEdited() {
    // Every edit by the user (typing, deleting, cutting, pasting) previews two seconds after the
    // last one; the logic's own fills and inserts do not.
    if (filling_) return;
    // Starting a running timer begins its interval anew: edits at 0 and 1.5 seconds give one
    // preview, at 3.5 seconds.
    timer1_.start();
}

void FFEditorWindow::Timer1_Timer() {
    timer1_.stop();
    // The switch is read when the time is up, not when the edit was made, so turning auto preview
    // off in between cancels the pending preview.
    if (autoPreview()) UpdatePreview();
}

// isHidden tells of the box's own state, so an open box still counts as open while the whole
// window is hidden. The result is -1 when no box is open, and callers then insert nothing.
int FFEditorWindow::openCodeBox() const {
    for (int k = 3; k >= 0; --k)
        if (!c_.Text5[k]->isHidden()) return k;
    return -1;
}

// Works as a toggle with at most one box open. With box 1 open, a click on caption 2 finds it not
// bold, so the loop closes box 1 and opens box 2; a second click on caption 2 finds it bold and
// closes the box.
void FFEditorWindow::Label2_Click(int i) {
    const bool open = c_.Label2[i]->font().bold();
    for (int j = 0; j < 4; ++j) {
        QFont f = c_.Label2[j]->font();
        f.setBold(!open && j == i);
        c_.Label2[j]->setFont(f);
        c_.Text5[j]->setVisible(!open && j == i);
    }
    if (!open) {
        // With the whole text selected, typing or choosing a list entry right after opening
        // replaces the code instead of adding to it.
        c_.Text5[i]->selectAll();
        c_.Text5[i]->raise();
        c_.Text5[i]->setFocus();
    }
    c_.Combo1[0]->setEnabled(!open);
    c_.Combo1[1]->setEnabled(!open);
}

void FFEditorWindow::Command10_Click() {
    // The button's caption names the mode a click leads to, not the current one: "1" switches to
    // one box and then reads "3". The texts of boxes 2 and 3 are hidden, not erased, so switching
    // back shows them again.
    const bool toOne = c_.Command10->text() == QLatin1String("1");
    c_.Command10->setText(toOne ? QStringLiteral("3") : QStringLiteral("1"));
    c_.Label2[1]->setText(toOne ? QStringLiteral("C=") : QStringLiteral("R="));
    for (int j : {2, 3}) {
        c_.Label2[j]->setVisible(!toOne);
        if (toOne) {
            QFont f = c_.Label2[j]->font();
            f.setBold(false);
            c_.Label2[j]->setFont(f);
            c_.Text5[j]->hide();
        }
    }
}

void FFEditorWindow::InsertCodeText(const QString& text) {
    const int k = openCodeBox();
    if (k < 0) return;
    {
        // The guard keeps codeEdited from starting the two-second timer for this insert. Its block
        // closes before UpdatePreview, since no preview is computed while filling_ is set.
        FillGuard guard(filling_);
        QTextCursor cursor = c_.Text5[k]->textCursor();
        cursor.insertText(text);
        const int end = cursor.position();
        // Selects what was just inserted, with the caret at its end: four characters put in at
        // position 10 end at 14, so the anchor goes to 10 and the caret to 14.
        cursor.setPosition(end - static_cast<int>(text.size()));
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        c_.Text5[k]->setTextCursor(cursor);
        c_.Text5[k]->setFocus();
    }
    if (autoPreview()) UpdatePreview();
}

void FFEditorWindow::insertSnippetOrFunction(int list, int entry) {
    const int k = openCodeBox();
    if (k < 0 || entry < 0) return;
    if (list == 1) {
        if (entry >= static_cast<int>(snippets_.size())) return;
        InsertCodeText(recordText(snippets_[static_cast<std::size_t>(entry)].code));
        return;
    }
    const QString function = c_.Combo1[0]->itemText(entry);
    {
        FillGuard guard(filling_);
        QTextCursor cursor = c_.Text5[k]->textCursor();
        // Read before inserting, because the insert replaces the selection and moves the cursor to
        // the end of the new text.
        const int start = cursor.selectionStart();
        cursor.insertText(function);
        // The caret goes between the parentheses, before the first comma.
        cursor.setPosition(start + static_cast<int>(function.indexOf(u'(')) + 1);
        c_.Text5[k]->setTextCursor(cursor);
        c_.Text5[k]->setFocus();
    }
    if (autoPreview()) UpdatePreview();
}

void FFEditorWindow::ChooseCodeFont() {
    if (!ctx_.services.dialogs) return;
    // The first box's font is offered as the current one for the group, since the choice is
    // applied to the four boxes together.
    const std::optional<QFont> font = ctx_.services.dialogs->chooseFont(this, c_.Text5[0]->font(), QString());
    if (!font) return;
    for (QPlainTextEdit* t : c_.Text5) t->setFont(*font);
}

} // namespace quorvane::ffeditor
