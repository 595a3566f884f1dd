// The Plugin View's category and plug-in lists: sorted lines the catalogue hands over, each
// plug-in line with its catalogue row, the selection the catalogue asks for, its status line and
// Photoshop-mode boxes.
#include "browser/pane.h"
#include "browser/listselection.h"

#include <QAbstractListModel>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>

#include <algorithm>
#include <unordered_set>

namespace quorvane {

namespace {

// Lines of text, each with a number kept as CatalogueRowRole.
class LinesModel final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(lines_.size()); }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= int(lines_.size())) return {};
        const auto& line = lines_[static_cast<size_t>(index.row())];
        if (role == Qt::DisplayRole) return line.first;
        if (role == CatalogueRowRole) return line.second;
        return {};
    }
    void setLines(std::vector<QPair<QString, int>> lines) {
        std::stable_sort(lines.begin(), lines.end(),
                         [](const auto& a, const auto& b) { return Pane::pluginLineLess(a.first, b.first); });
        beginResetModel();
        lines_ = std::move(lines);
        endResetModel();
    }
    const std::vector<QPair<QString, int>>& lines() const { return lines_; }

private:
    std::vector<QPair<QString, int>> lines_;
};

LinesModel* linesOf(const QListView* list) { return static_cast<LinesModel*>(list->model()); }

QStringList textsOf(const QListView* list) {
    QStringList out;
    for (const auto& l : linesOf(list)->lines()) out << l.first;
    return out;
}

} // namespace

bool Pane::pluginLineLess(const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

void Pane::setupPluginLists() {
    List2->setModel(new LinesModel(List2));
    List3->setModel(new LinesModel(List3));
    List2->setUniformItemSizes(true);
    connect(List2->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { Q_EMIT categoriesClicked(); });
    connect(List3->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { Q_EMIT pluginClicked(); });
}

void Pane::setCategoryLines(const QStringList& lines) {
    std::vector<QPair<QString, int>> v;
    v.reserve(static_cast<size_t>(lines.size()));
    for (const QString& l : lines) v.emplace_back(l, 0);
    linesOf(List2)->setLines(std::move(v));
}

QStringList Pane::categoryLines() const { return textsOf(List2); }

QStringList Pane::selectedCategories() const {
    QStringList out;
    QModelIndexList rows = List2->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& i : rows) out << i.data().toString();
    return out;
}

void Pane::selectCategory(int index) {
    const QModelIndex at = List2->model()->index(index, 0);
    if (!at.isValid()) return;
    List2->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
}

void Pane::selectCategories(const QStringList& names) {
    QItemSelection selection;
    QModelIndex first;
    const QStringList lines = categoryLines();
    for (int i = 0; i < lines.size(); ++i) {
        if (!names.contains(lines.at(i))) continue;
        const QModelIndex at = List2->model()->index(i, 0);
        selection.select(at, at);
        if (!first.isValid()) first = at;
    }
    if (!first.isValid()) return;
    List2->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    List2->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

int Pane::currentCategory() const {
    const QModelIndex at = List2->currentIndex();
    return at.isValid() ? at.row() : -1;
}

void Pane::setPluginLines(const QList<QPair<QString, int>>& lines) {
    linesOf(List3)->setLines(std::vector<QPair<QString, int>>(lines.begin(), lines.end()));
}

QStringList Pane::pluginLines() const { return textsOf(List3); }

std::vector<int> Pane::selectedPluginRows() const {
    std::vector<int> rows;
    if (!List3->selectionModel()) return rows;
    QModelIndexList picked = List3->selectionModel()->selectedRows();
    std::sort(picked.begin(), picked.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& i : picked)
        if (const int row = i.data(CatalogueRowRole).toInt(); row > 0) rows.push_back(row);
    return rows;
}

void Pane::selectPluginRows(const std::vector<int>& rows, int currentRow) {
    const std::unordered_set<int> wanted(rows.begin(), rows.end());
    QModelIndex current;
    const auto& lines = linesOf(List3)->lines();
    std::vector<bool> selected(lines.size(), false);
    for (int i = 0; i < int(lines.size()); ++i) {
        const int row = lines[size_t(i)].second;
        selected[size_t(i)] = row > 0 && wanted.count(row);
        if (row > 0 && row == currentRow && !current.isValid()) current = List3->model()->index(i, 0);
    }
    const QItemSelection selection = selectionOf(List3, runsOf(selected));
    List3->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (current.isValid()) {
        List3->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        List3->scrollTo(current);
    }
}

int Pane::currentPluginRow() const {
    const QModelIndex at = List3->currentIndex();
    return at.isValid() ? at.data(CatalogueRowRole).toInt() : 0;
}

bool Pane::hasCurrentPlugin() const { return List3->currentIndex().isValid(); }

void Pane::setPluginStatus(const QString& text) { Label5->setText(text); }

QString Pane::pluginStatus() const { return Label5->text(); }

bool Pane::pluginStatusFits(const QString& text) const {
    return Label5->fontMetrics().horizontalAdvance(text) <= Label5->contentsRect().width();
}

namespace {
// The classic values of a check box: 1 on, 2 greyed.
int classicValue(const QCheckBox* box) {
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}
} // namespace

int Pane::photoshopBox() const { return classicValue(Check1); }

int Pane::photoshopUpperBox() const { return classicValue(Check1Upper); }

} // namespace quorvane
