// A pane's controls and their arrangement.
#include "browser/pane.h"

#include "browser/fileicons.h"
#include "browser/filelistview.h"
#include "browser/panecolours.h"
#include "platform/twips.h"
#include "program/appstate.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStackedLayout>
#include <QStorageInfo>
#include <QStyle>
#include <QtMath>
#include <QFontMetricsF>
#include <QStyleOption>
#include <QTabBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace quorvane {

namespace {

constexpr int px(int twips) { return twipsToPixels(twips); }

// The FFL View list: its three columns and never a row.
class FflColumns : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex&) const override { return 0; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        static const char* names[] = {"Category", "Filter Name", "Author"};
        if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 2) return {};
        return QString::fromLatin1(names[section]);
    }
};

QToolButton* imageButton(QWidget* parent, const QString& name, PaneButtonPicture picture, const QString& tip,
                         int widthTwips) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(paneButtonIcon(picture));
    b->setToolTip(tip);
    b->setAutoRaise(true); // the thin border shows only while the mouse is over it
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(px(widthTwips), px(330));
    return b;
}

// A combo box as wide as the layout makes it and at least as wide as `chars` characters, its
// contents never widening it. (The size policy of the combo box that says as much builds the
// box's drop-down list at once, to look at it; unasked, the list waits for the first drop-down.)
void sizeByLayout(QComboBox* box, int chars) {
    box->setMinimumContentsLength(chars);
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    const QFontMetrics fm = box->fontMetrics();
    const QSize icon = box->iconSize();
    const QSize text(chars * fm.horizontalAdvance(QLatin1Char('X')) + icon.width() + 4,
                     std::max({qCeil(QFontMetricsF(fm).height()), 14, icon.height()}) + 2);
    const int least = box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, box).width();
    box->setMinimumWidth(std::max(box->minimumWidth(), least));
    QSizePolicy policy = box->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    box->setSizePolicy(policy);
}

QLabel* statusLabel(QWidget* parent, const QString& name, int heightTwips) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    // A long text is cut, never widening the pane.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    l->setFixedHeight(px(heightTwips));
    return l;
}

} // namespace

Pane::Pane(int pane, QWidget* parent, AppState& state, const BrowserLinks& links)
    : QObject(parent), p(pane), state_(state), links_(links) {
    box = new QWidget(parent);
    box->setObjectName(QStringLiteral("Pane_%1").arg(p));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    SSTab1 = new QTabBar(box);
    SSTab1->setObjectName(QStringLiteral("SSTab1_%1").arg(p));
    SSTab1->addTab(QStringLiteral("File View"));
    SSTab1->addTab(QStringLiteral("Plugin View"));
    SSTab1->addTab(QStringLiteral("FFL View"));
    SSTab1->setExpanding(true);
    SSTab1->setDrawBase(false);
    SSTab1->setUsesScrollButtons(false);
    SSTab1->setFocusPolicy(Qt::TabFocus);
    column->addWidget(SSTab1);

    // The three view frames lie on top of each other; the pane's view is the one brought to the
    // front, and only it is shown.
    auto* frames = new QWidget(box);
    frames->setObjectName(QStringLiteral("Frames_%1").arg(p));
    stack_ = new QStackedLayout(frames);
    stack_->setContentsMargins(px(70), px(2 * 15), px(60), 0);
    const QString frameName = p == 0 ? QStringLiteral("Frame3_%1") : QStringLiteral("Frame4_%1");
    for (int k = 0; k < 3; ++k) {
        auto* f = new QFrame(frames);
        f->setObjectName(frameName.arg(k));
        f->setAutoFillBackground(true);
        Frame[static_cast<size_t>(k)] = f;
        stack_->addWidget(f);
    }
    column->addWidget(frames, 1);
    buildFileView(Frame[0]);
    buildPluginView(Frame[1]);
    buildFflView(Frame[2]);
    showViewFrame(0);

    pattern_ = FilePattern(QStringLiteral("*.*"));
    // A pane starts in the folder the program was started in; it is read when first listed.
    folder_ = QDir::cleanPath(QDir::currentPath());
    setActiveColours(false);
    // The lists that keep their back colour still get a readable selection.
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(Dir1), static_cast<QAbstractItemView*>(List2)})
        v->setPalette(paneListPalette(v->palette(), v->palette().color(QPalette::Base), v->style()));
    wireNavigation();
}

Pane::~Pane() = default;

void Pane::showViewFrame(int k) {
    QFrame* front = Frame[static_cast<size_t>(std::clamp(k, 0, 2))];
    stack_->setCurrentWidget(front);
    front->raise();
}

void Pane::buildFileView(QFrame* f) {
    auto* v = new QVBoxLayout(f);
    v->setContentsMargins(0, px(60), 0, 0);
    v->setSpacing(px(54));

    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    Drive1 = new QComboBox(f);
    Drive1->setObjectName(QStringLiteral("Drive1_%1").arg(p));
    Drive1->setFixedHeight(px(330));
    Drive1->setMinimumWidth(px(600));
    sizeByLayout(Drive1, 4);
    for (const QString& root : driveRoots()) Drive1->addItem(root, root);
    top->addWidget(Drive1, 1);
    top->addSpacing(px(84));
    Image4 = imageButton(f, QStringLiteral("Image4_%1").arg(p), PaneButtonPicture::Synchronize,
                         QStringLiteral("Synchronize both panes"), 450);
    Image6 = imageButton(f, QStringLiteral("Image6_%1").arg(p), PaneButtonPicture::Desktop, QString(), 450);
    Image5 = imageButton(f, QStringLiteral("Image5_%1").arg(p), PaneButtonPicture::FolderBox,
                         QStringLiteral("Display folder box"), 450);
    Image2 = imageButton(f, QStringLiteral("Image2_%1").arg(p), PaneButtonPicture::ViewMode,
                         QStringLiteral("Choose File View Mode"), 555);
    top->addWidget(Image4);
    top->addSpacing(px(30));
    top->addWidget(Image6);
    top->addSpacing(px(30));
    top->addWidget(Image5);
    top->addSpacing(px(120));
    top->addWidget(Image2);
    v->addLayout(top);

    auto* lists = new QHBoxLayout;
    lists->setSpacing(px(24));
    dirNames_ = new DirListModel(this);
    Dir1 = new QListView(f);
    Dir1->setObjectName(QStringLiteral("Dir1_%1").arg(p));
    Dir1->setModel(dirNames_);
    Dir1->setSelectionMode(QAbstractItemView::SingleSelection);
    Dir1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Dir1->setUniformItemSizes(true);
    Dir1->hide();
    fileNames_ = new FileNamesModel(this);
    File1 = new QListView(f);
    File1->setObjectName(QStringLiteral("File1_%1").arg(p));
    File1->setModel(fileNames_);
    File1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    File1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    File1->setUniformItemSizes(true);
    File1->setLayoutMode(QListView::Batched);
    File1->hide();
    model_ = new FileListModel(this);
    ListView1 = new FileListView(QStringLiteral("ListView1_%1").arg(p), f);
    ListView1->setModel(model_);
    QHeaderView* header = ListView1->details()->header();
    header->resizeSection(FileListModel::ColName, px(2200));
    header->resizeSection(FileListModel::ColSize, px(800));
    header->resizeSection(FileListModel::ColDate, px(700));
    connect(header, &QHeaderView::sectionClicked, this, &Pane::ListView1_ColumnClick);
    lists->addWidget(Dir1, 1836);
    lists->addWidget(ListView1, 2088);
    lists->addWidget(File1, 2088);
    v->addLayout(lists, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(px(84));
    Label6 = statusLabel(f, QStringLiteral("Label6_%1").arg(p), 204);
    Combo1 = new QComboBox(f);
    Combo1->setObjectName(QStringLiteral("Combo1_%1").arg(p));
    // The type box takes what is typed as it stands: no completion from its entries, which
    // would turn a typed "Im" into "Image Files (...)" on Enter. Its line edit comes with a
    // bare completer, so the box does not build one over its entries only for it to go again.
    auto* typed = new QLineEdit(Combo1);
    typed->setCompleter(new QCompleter(typed));
    Combo1->setLineEdit(typed);
    Combo1->setCompleter(nullptr);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setToolTip(QStringLiteral("Select or enter the displayed file types"));
    sizeByLayout(Combo1, 8);
    Combo1->setFixedHeight(px(315));
    bottom->addWidget(Label6, 1836);
    bottom->addWidget(Combo1, 2004);
    v->addLayout(bottom);

    connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
    connect(Combo1->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        // Enter after typing makes the text the filter; after choosing an entry it only
        // rebuilds the list.
        const QString text = Combo1->currentText();
        if (filterIndex_ < 0 || text != Combo1->itemText(filterIndex_)) typePattern(text);
        if (snap_ && windowVisible && listShown()) FillDirList(folder_, true);
    });
}

void Pane::buildPluginView(QFrame* f) {
    auto* v = new QVBoxLayout(f);
    v->setContentsMargins(0, px(96), 0, 0);
    v->setSpacing(0);
    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(px(54));
    // Check1(p + 2) stands on the left, Check1(p) on the right, as the design places them.
    Check1 = new QCheckBox(p == 0 ? QStringLiteral("Old Photoshop  Mode") : QStringLiteral("Photoshop 3/4/5 Mode"), f);
    Check1->setObjectName(QStringLiteral("Check1_%1").arg(p));
    Check1Upper = new QCheckBox(p == 0 ? QStringLiteral("Photoshop  Mode") : QStringLiteral("Photoshop 6 Mode"), f);
    Check1Upper->setObjectName(QStringLiteral("Check1_%1").arg(p + 2));
    boxes->addWidget(Check1Upper, 1770);
    boxes->addWidget(Check1, 2124);
    v->addLayout(boxes);
    v->addSpacing(px(96));

    auto* lists = new QHBoxLayout;
    lists->setSpacing(px(39));
    List2 = new QListView(f);
    List2->setObjectName(QStringLiteral("List2_%1").arg(p));
    List2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List3 = new QListView(f);
    List3->setObjectName(QStringLiteral("List3_%1").arg(p));
    List3->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List3->setUniformItemSizes(true);
    lists->addWidget(List2, 1785);
    lists->addWidget(List3, 2124);
    v->addLayout(lists, 1);
    Label5 = statusLabel(f, QStringLiteral("Label5_%1").arg(p), 240);
    v->addWidget(Label5);
    setupPluginLists();
}

void Pane::buildFflView(QFrame* f) {
    auto* v = new QVBoxLayout(f);
    v->setContentsMargins(0, px(90), 0, 0);
    v->setSpacing(px(50));
    ListView2 = new QTreeView(f);
    ListView2->setObjectName(QStringLiteral("ListView2_%1").arg(p));
    ListView2->setRootIsDecorated(false);
    ListView2->setUniformRowHeights(true);
    ListView2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView2->setModel(new FflColumns(this));
    ListView2->header()->setStretchLastSection(false);
    ListView2->header()->setResizeContentsPrecision(500);
    v->addWidget(ListView2, 1);
    Label1 = statusLabel(f, QStringLiteral("Label1_%1").arg(p), 204);
    v->addWidget(Label1);
}

void Pane::setActiveColours(bool active) {
    const QColor colour = QApplication::palette().color(active ? QPalette::Base : QPalette::Button);
    // The order of the classic program: the file list, the plug-in list, the FFL list, the
    // detailed list.
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(File1), static_cast<QAbstractItemView*>(List3),
                                 static_cast<QAbstractItemView*>(ListView2)})
        v->setPalette(paneListPalette(v->palette(), colour, v->style()));
    ListView1->setBackColour(colour);
}

} // namespace quorvane
