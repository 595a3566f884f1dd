/*
 * Builds the editor's four top menus once, in the constructor, and sends each chosen item to the
 * editor window that exists at that moment. The handlers take the window as an argument, and
 * item() wraps them in a connection that asks window_ for it first, so the menus can be made
 * before a window exists and can outlive it. Callers pop up a whole menu through its getter or
 * find a single item through action(), by object name. Those names must therefore stay stable and
 * unique over all four menus.
 */
#include "ffeditor/editormenus.h"

#include "ffeditor/ffeditorwindow.h"
#include "ffeditor/model/saving.h"
#include "ffeditor/recordtext.h"

#include <QMenu>

namespace quorvane::ffeditor {

EditorMenus::EditorMenus(std::function<FFEditorWindow*()> window) : window_(std::move(window)) {
    buildProject();
    buildPopups();
}

EditorMenus::~EditorMenus() {
    // Sub menus and items are children of their top menu, so these four deletes free the whole
    // tree.
    for (QMenu* m : {project_, sliderSwitch_, codeSnippet_, expressions_}) delete m;
}

QMenu* EditorMenus::makeMenu(const QString& name, const QString& title, QMenu* parent) {
    // Top menus have no parent widget: they are deleted here, whichever window goes first.
    QMenu* menu = parent ? parent->addMenu(title) : new QMenu(title);
    // The name goes on the menu, not on the entry that opens it, so action() finds no sub menu by
    // its name: "mnuSaveAs_FFE" gives null.
    menu->setObjectName(name);
    return menu;
}

QAction* EditorMenus::item(QMenu* menu, const QString& name, const QString& caption,
                           std::function<void(FFEditorWindow&)> run) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    // An item with an empty handler gets no connection; choosing it does nothing beyond Qt's own
    // toggling of a checkable item.
    if (run)
        connect(a, &QAction::triggered, this, [this, run = std::move(run)] {
            // The window is asked for at each trigger and never kept, so an item chosen while no
            // editor is loaded does nothing.
            if (FFEditorWindow* w = window_()) run(*w);
        });
    return a;
}

// findChild searches all levels, so one call per top menu also covers its sub menus. The first
// match in this order wins, which would hide a later item of the same name.
QAction* EditorMenus::action(const QString& name) const {
    // Sub menus and their items are children of their menu.
    for (QMenu* m : {project_, sliderSwitch_, codeSnippet_, expressions_})
        if (auto* a = m->findChild<QAction*>(name)) return a;
    return nullptr;
}

void EditorMenus::buildProject() {
    QMenu* m = project_ = makeMenu(QStringLiteral("mnuFfeFunctions_FFE"), QStringLiteral("&Project"));
    item(m, QStringLiteral("mnuCopyFilter2Clip_FFE"), QStringLiteral("Copy Filter to Clipboard"),
         [](FFEditorWindow& w) { w.CopyFilter(); });
    item(m, QStringLiteral("mnuPasteFilter_FFE"), QStringLiteral("Paste Filter from Clipboard"),
         [](FFEditorWindow& w) { w.PasteFilter(); });
    // Hidden and without a handler, but still found by name through action().
    item(m, QStringLiteral("mnuFindReplace_FFE"), QStringLiteral("Find and Replace"), {})->setVisible(false);
    m->addSeparator();
    // Its check mark is the switch the previews read; toggling it computes nothing.
    item(m, QStringLiteral("mnuAlphaChannel"), QStringLiteral("Alpha Channel Display"), {})->setCheckable(true);
    m->addSeparator();
    item(m, QStringLiteral("mnuFfeUpdatePreview_FFE"), QStringLiteral("Update Preview"),
         [](FFEditorWindow& w) { w.Picture1_Click(); });
    item(m, QStringLiteral("mnuBigView_FFE"), QStringLiteral("Apply (Filter)"), [](FFEditorWindow& w) { w.ShowLargePreview(); });
    item(m, QStringLiteral("mnuRandomize_FFE"), QStringLiteral("Randomize"), [](FFEditorWindow& w) { w.RandomizeSliders(); });
    item(m, QStringLiteral("mnuFfeReset_FFE"), QStringLiteral("Reset"), [](FFEditorWindow& w) { w.ResetEditor(); });
    m->addSeparator();
    item(m, QStringLiteral("mnuFfeOpenPic_FFE"), QStringLiteral("Open Picture..."),
         [](FFEditorWindow& w) { w.OpenPreviewPicture(); });
    item(m, QStringLiteral("mnuFfeSavePic_FFE"), QStringLiteral("Save Picture..."),
         [](FFEditorWindow& w) { w.SaveFilteredPicture(); });
    QMenu* saveAs = makeMenu(QStringLiteral("mnuSaveAs_FFE"), QStringLiteral("Save (Filter) As"), m);
    // The number in the object name is the save kind itself, and the handler holds its own copy of
    // it. Kinds that can't be written are hidden, not skipped, so the numbers of the others don't
    // shift.
    for (int kind = 0; kind < kSaveKinds; ++kind) {
        QAction* a = item(saveAs, QStringLiteral("mnuSaveType_FFE_%1").arg(kind), QLatin1String(kSaveKindNames[kind]),
                          [kind](FFEditorWindow& w) { w.SaveFilterAs(kind); });
        // Formats this program reads but cannot write are not offered.
        a->setVisible(!saveKindWritesNothing(kind));
    }
    item(m, QStringLiteral("mnuCopyPreview_FFE"), QStringLiteral("Copy Preview to Clipboard"),
         [](FFEditorWindow& w) { w.CopyPreview(); });
    m->addSeparator();
    item(m, QStringLiteral("mnuPrinterSetup_FFE"), QStringLiteral("Print Setup..."), {})->setVisible(false);
    item(m, QStringLiteral("mnuPrintFilter_FFE"), QStringLiteral("Print Filter..."), [](FFEditorWindow& w) { w.PrintFilter(); });
}

void EditorMenus::buildPopups() {
    sliderSwitch_ = makeMenu(QStringLiteral("mnuSliderSwitch_FFE"), QStringLiteral("SliderSwitch"));
    // The handler captures this, not the index, so it reads SliderSwitchIndex when the item is
    // chosen.
    item(sliderSwitch_, QStringLiteral("mnuDeactivate_FFE"), QStringLiteral("Lock for Randomize"),
         [this](FFEditorWindow& w) { w.setSliderLocked(SliderSwitchIndex, true); });
    item(sliderSwitch_, QStringLiteral("mnuActivate_FFE"), QStringLiteral("Unlock for Randomize"),
         [this](FFEditorWindow& w) { w.setSliderLocked(SliderSwitchIndex, false); })
        ->setVisible(false);

    codeSnippet_ = makeMenu(QStringLiteral("mnuCodeSnipet_FFE"), QStringLiteral("Code Snipet"));
    item(codeSnippet_, QStringLiteral("mnuSnipet_FFE_0"), QStringLiteral("Snipets"), [](FFEditorWindow& w) {
        // front() needs a non-empty list, so with no snippets the item does nothing.
        if (!w.snippets().empty()) w.InsertCodeText(recordText(w.snippets().front().code));
    });

    expressions_ = makeMenu(QStringLiteral("mnuExpression_FFE"), QStringLiteral("FF Expressions"));
    // One sub menu of the expressions popup: the object name and title of the menu, the name stem
    // of its items, and their captions in order.
    struct Group {
        const char* menu;
        const char* title;
        const char* items;
        std::initializer_list<const char*> captions;
    };
    // The stems keep the item names apart where captions differ only in case: "c" is mnuVars_0 and
    // "C" is mnuVars2_0. Reordering the captions changes which name belongs to which expression.
    const Group groups[] = {
        {"mnuVariables", "Variables", "mnuVars", {"c", "r", "g", "b", "a", "x", "y", "i", "u", "v", "z", "d", "m"}},
        {"mnuMax", "Max Variables", "mnuVars2", {"C", "X", "Y", "D", "M"}},
        {"mnuNormal", "Normal Functions", "mnuFunc",
         {"abs()", "add(,,)", "cnv(,,,,,,,,,)", "ctl()", "dif(,)", "get()", "put(,)", "map(,)", "max(,)", "min(,)",
          "mix(,,,)", "rnd(,)", "scl(,,,,)", "sqr()", "src(,,)", "val(,,)"}},
        {"mnuPolar", "Polar Functions", "mnuFunc2", {"c2d(,)", "c2m(,)", "cos()", "r2x(,)", "r2y(,)", "rad(,,)", "sin()", "tan()"}},
    };
    for (const Group& g : groups) {
        QMenu* sub = makeMenu(QLatin1String(g.menu), QLatin1String(g.title), expressions_);
        // Numbering starts again in each group, so the thirteen variables run from mnuVars_0 ("c")
        // to mnuVars_12 ("m").
        int i = 0;
        for (const char* caption : g.captions) {
            const QString text = QLatin1String(caption);
            // The handler keeps its own copy of the text, as the table is gone once this method
            // returns. The caption is passed on unchanged: "add(,,)" arrives with its commas and
            // empty argument places.
            item(sub, QStringLiteral("%1_%2").arg(QLatin1String(g.items)).arg(i++), text,
                 [text](FFEditorWindow& w) { w.InsertCodeText(text); });
        }
    }
}

} // namespace quorvane::ffeditor
