/*
 * Turns a shared folder snapshot into rows for Qt views: a sortable table of folders and files, a
 * plain list of files, and a list of the path's ancestors followed by its subfolders. The models
 * hold the snapshot by shared pointer and keep only light rows, mostly indexes into its lists, so
 * names, sizes and dates are looked up when a view calls data(). A refill swaps the snapshot and
 * rebuilds the rows inside one model reset. The table can also be sorted again without a reset,
 * which moves persistent indexes along with their rows.
 */
#include "browser/filelistmodel.h"

#include "browser/fileicons.h"
#include "platform/fsnames.h"

#include <QDateTime>
#include <QFont>

#include <algorithm>
#include <tuple>

namespace quorvane {

namespace {

// The rank is the enum's declaration order, so parent sorts before folders and folders before
// files. Reordering RowKind would change the sorting in every column.
int kindRank(RowKind k) { return static_cast<int>(k); }

} // namespace

// ---- FileListModel ------------------------------------------------------------------------------

FileListModel::FileListModel(QObject* parent) : QAbstractTableModel(parent) {}

// Null for the parent row, so callers must rule that kind out before using the result. The pointer
// reaches into the snapshot and must not be kept past the next setListing().
const DirEntry* FileListModel::entry(const Row& r) const {
    if (!snap_ || r.entry < 0) return nullptr;
    const auto& list = r.kind == RowKind::Folder ? snap_->folders : snap_->files;
    return &list[static_cast<size_t>(r.entry)];
}

// The snapshot must be in place before the rows are built and sorted, because order() looks
// entries up through snap_. Without a snapshot the table is simply empty.
void FileListModel::setListing(Listing listing) {
    beginResetModel();
    snap_ = std::move(listing.snapshot);
    // Cached date texts were formatted in the old locale, so the locale and the cache are renewed
    // together.
    locale_ = QLocale();
    dateTexts_.clear();
    rows_.clear();
    if (snap_) {
        rows_.reserve(snap_->files.size() + snap_->folders.size() + 1);
        if (!snap_->isRoot()) rows_.push_back({RowKind::Parent, -1});
        for (size_t i = 0; i < snap_->files.size(); ++i)
            if (listing.pattern.matches(snap_->files[i].name)) rows_.push_back({RowKind::File, static_cast<int>(i)});
        if (listing.withFolders)
            for (size_t i = 0; i < snap_->folders.size(); ++i) rows_.push_back({RowKind::Folder, static_cast<int>(i)});
        // Rows were gathered as parent, files, folders. A sort column outside the known ones
        // leaves them in that order.
        order(rows_, listing.sortColumn, listing.ascending);
    }
    endResetModel();
}

// Every key ends in the kind and the name order, so the order is total and the same rows always
// come out in the same order. Descending is the exact reverse of ascending.
void FileListModel::order(std::vector<Row>& rows, int column, bool ascending) const {
    // Builds (group, value, kind, entry). Sorted ascending by size, a parent row, a folder and
    // files of 0, 300 and 20 bytes come out as parent, folder, 0, 20, 300: the first three are in
    // group 0 and fall back to kind and entry. Folders do take part by their time in the date
    // column.
    auto key = [&](const Row& r) {
        const DirEntry* e = entry(r);
        qint64 group = 0, value = 0;
        if (column == ColSize && r.kind == RowKind::File && e->size > 0) {
            // The parent row, folders, empty files and files of unknown size have no size text:
            // they sort together before every size.
            group = 1;
            value = e->size;
        } else if (column == ColDate && e && e->hasTime()) {
            group = 1;
            value = e->mtimeMs;
        }
        return std::make_tuple(group, value, kindRank(r.kind), r.entry);
    };
    switch (column) {
    case ColName:
        std::sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
            // The entry index stands in for the name, which relies on the snapshot's lists already
            // being in name order. Descending puts files first and the parent row last.
            const auto ka = std::make_tuple(kindRank(a.kind), a.entry), kb = std::make_tuple(kindRank(b.kind), b.entry);
            return ascending ? ka < kb : kb < ka;
        });
        break;
    case ColSize:
    case ColDate:
        std::sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
            const auto ka = key(a), kb = key(b);
            return ascending ? ka < kb : kb < ka;
        });
        break;
    default:
        break;
    }
}

// The chosen column is not remembered here, so the next setListing() must bring its own.
void FileListModel::sortRows(int column, bool ascending) {
    if (column < ColName || column > ColDate) return;
    // Must come before the persistent indexes are read below: views and selection models may save
    // their state as persistent indexes in answer to this signal.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<Row> sorted = rows_;
    order(sorted, column, ascending);
    // Where each old row went, so selections and the current row stay on their rows.
    std::vector<int> newRowOf(rows_.size());
    {
        // Kind and entry identify a row uniquely. Sorting these pairs with their new positions
        // allows a binary search per old row instead of a scan, which matters in big folders.
        auto slot = [](const Row& r) { return std::make_pair(kindRank(r.kind), r.entry); };
        std::vector<std::pair<std::pair<int, int>, int>> byRow;
        byRow.reserve(sorted.size());
        for (size_t i = 0; i < sorted.size(); ++i) byRow.push_back({slot(sorted[i]), static_cast<int>(i)});
        std::sort(byRow.begin(), byRow.end());
        for (size_t i = 0; i < rows_.size(); ++i) {
            // New positions start at 0, so searching with -1 lands exactly on the pair for this
            // row. If parent, folder 0, file 0 become file 0, folder 0, parent, newRowOf is {2, 1,
            // 0}.
            const auto it = std::lower_bound(byRow.begin(), byRow.end(), std::make_pair(slot(rows_[i]), -1));
            newRowOf[i] = it->second;
        }
    }
    // Both lists must match position by position, so an invalid index is answered with an invalid
    // one rather than skipped.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& i : from)
        to.append(i.isValid() ? index(newRowOf[static_cast<size_t>(i.row())], i.column()) : QModelIndex());
    rows_ = std::move(sorted);
    changePersistentIndexList(from, to);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// A row out of range, negative ones included, throws std::out_of_range here and in name().
RowKind FileListModel::kind(int row) const { return rows_.at(static_cast<size_t>(row)).kind; }

QString FileListModel::name(int row) const {
    const Row& r = rows_.at(static_cast<size_t>(row));
    if (r.kind == RowKind::Parent) return QStringLiteral("..");
    return entry(r)->name;
}

// Compares the plain names by QString length and converts only the winner for display. The first
// of equally long names wins; the parent row is not counted, and an empty list gives an empty name
// to convert.
QString FileListModel::longestName() const {
    QString longest;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (const DirEntry* e = entry(rows_[i]); e && e->name.size() > longest.size()) longest = e->name;
    return shownName(longest);
}

// A linear search over the plain names, with an exact, case-sensitive comparison. The parent row
// is found as "..".
int FileListModel::findRow(RowKind k, const QString& n) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].kind == k && name(static_cast<int>(i)) == n) return static_cast<int>(i);
    return -1;
}

int FileListModel::rowCount(const QModelIndex& parent) const {
    // Rows have no children, so a valid parent has none; only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FileListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QString FileListModel::sizeText(const QLocale& locale, qint64 size) {
    // Grouped digits, no decimals; an empty file shows nothing, as its formatting gave no digit.
    return size > 0 ? locale.toString(size) : QString();
}

namespace {

// The day is taken in local time: time stamp 0 is 1 January 1970 in UTC but 31 December 1969 in a
// zone behind it.
QDate localDate(qint64 mtimeMs) { return QDateTime::fromMSecsSinceEpoch(mtimeMs).date(); }

// The date alone, followed by one blank; formatted on its own, so a time stamp of exactly
// midnight shows its date too.
QString formatDate(const QLocale& locale, QDate date) { return locale.toString(date, QLocale::ShortFormat) + QLatin1Char(' '); }

} // namespace

QString FileListModel::dateText(const QLocale& locale, qint64 mtimeMs) {
    if (mtimeMs == DirEntry::kNoTime) return QString();
    return formatDate(locale, localDate(mtimeMs));
}

// Gives the same text as dateText() in the list's own locale, but formats each day once per
// listing. The key is the local day, so files changed at different hours of one day share an
// entry.
QString FileListModel::cachedDateText(qint64 mtimeMs) const {
    if (mtimeMs == DirEntry::kNoTime) return QString();
    const QDate date = localDate(mtimeMs);
    auto it = dateTexts_.constFind(date.toJulianDay());
    if (it == dateTexts_.constEnd()) it = dateTexts_.insert(date.toJulianDay(), formatDate(locale_, date));
    return *it;
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    const Row& r = rows_[static_cast<size_t>(index.row())];
    // Null for the parent row; the cases below test for that kind before they read from it.
    const DirEntry* e = entry(r);
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case ColName:
            if (r.kind == RowKind::Parent) return QStringLiteral(" ..");
            return r.kind == RowKind::Folder ? QLatin1Char(' ') + shownName(e->name) : shownName(e->name);
        case ColSize:
            return r.kind == RowKind::File ? sizeText(locale_, e->size) : QStringLiteral(" ");
        case ColDate:
            return r.kind == RowKind::Parent ? QStringLiteral(" ") : cachedDateText(e->mtimeMs);
        default:
            return {};
        }
    case Qt::DecorationRole:
        if (index.column() != ColName) return {};
        return rowIcon(r.kind == RowKind::Parent ? IconParent : e->icon);
    case Qt::TextAlignmentRole:
        return index.column() == ColSize ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case NameRole:
        return name(index.row());
    case Qt::EditRole: // the editor starts with the plain name as shown, never the leading blank
        return index.column() == ColName ? QVariant(shownName(name(index.row()))) : QVariant();
    case KindRole:
        return static_cast<int>(r.kind);
    case IconIndexRole:
        return r.kind == RowKind::Parent ? int(IconParent) : e->icon;
    default:
        return {};
    }
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) {
        switch (section) {
        case ColName: return QStringLiteral("Name");
        case ColSize: return QStringLiteral("Size");
        case ColDate: return QStringLiteral("Date");
        default: return {};
        }
    }
    if (role == Qt::TextAlignmentRole && section == ColSize) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags FileListModel::flags(const QModelIndex& index) const {
    // Without a renamer no cell is editable. setData() relies on this check too, so it never calls
    // an empty function.
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Folder and file names can be edited in place; the parent row and the other columns not.
    if (renamer && index.column() == ColName && kind(index.row()) != RowKind::Parent) f |= Qt::ItemIsEditable;
    return f;
}

bool FileListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    // The renamer lists the folder again on success; the edited row is the one handed over.
    return renamer(index.row(), value.toString());
}

// ---- FileNamesModel -----------------------------------------------------------------------------

void FileNamesModel::setListing(std::shared_ptr<const DirSnapshot> snapshot, const FilePattern& pattern) {
    // Keeps the snapshot's own order and does no sorting. Each row stores an index into the
    // snapshot's files, so both must be replaced within the same reset.
    beginResetModel();
    snap_ = std::move(snapshot);
    files_.clear();
    if (snap_)
        for (size_t i = 0; i < snap_->files.size(); ++i)
            if (pattern.matches(snap_->files[i].name)) files_.push_back(static_cast<int>(i));
    endResetModel();
}

int FileNamesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(files_.size());
}

QString FileNamesModel::name(int row) const {
    return snap_->files[static_cast<size_t>(files_.at(static_cast<size_t>(row)))].name;
}

QVariant FileNamesModel::data(const QModelIndex& index, int role) const {
    // Without a snapshot the row count is 0, so this check also keeps name() from being reached
    // with no snapshot.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    switch (role) {
    case Qt::DisplayRole:
        return shownName(name(index.row()));
    case NameRole:
        return name(index.row());
    case KindRole:
        return static_cast<int>(RowKind::File);
    default:
        return {};
    }
}

// ---- DirListModel -------------------------------------------------------------------------------

void DirListModel::setSnapshot(std::shared_ptr<const DirSnapshot> snapshot) {
    beginResetModel();
    snap_ = std::move(snapshot);
    chain_.clear();
    if (snap_) {
        // The root is added by hand because splitting with empty parts skipped yields nothing for
        // it. For "/" the chain is that one entry; each further part extends the path before it.
        chain_.push_back(QStringLiteral("/"));
        QString at;
        for (const QString& part : snap_->folder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            at += QLatin1Char('/') + part;
            chain_.push_back(at);
        }
    }
    endResetModel();
}

int DirListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !snap_) return 0;
    return static_cast<int>(chain_.size() + snap_->folders.size());
}

// Rows below the chain length are the path itself, later ones subfolders. With folder "/home/user"
// the chain has 3 entries, so row 3 is subfolder 0 and gives "/home/user/" plus its name. The root
// is handled apart to avoid a double slash.
QString DirListModel::path(int row) const {
    const size_t r = static_cast<size_t>(row);
    if (r < chain_.size()) return chain_[r];
    const QString& name = snap_->folders.at(r - chain_.size()).name;
    return snap_->isRoot() ? QLatin1Char('/') + name : snap_->folder + QLatin1Char('/') + name;
}

QVariant DirListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const size_t r = static_cast<size_t>(index.row());
    const bool inChain = r < chain_.size();
    switch (role) {
    case Qt::DisplayRole: {
        // Indented like a tree opened along the path: each level one step further in.
        const int depth = inChain ? static_cast<int>(r) : static_cast<int>(chain_.size());
        // The root needs its own case, as the section after its only slash is empty. For
        // "/home/user" at row 2 the name is "user", indented by 4 blanks; all its subfolders get
        // 6.
        const QString name = inChain ? (r == 0 ? QStringLiteral("/") : chain_[r].section(QLatin1Char('/'), -1))
                                     : snap_->folders[r - chain_.size()].name;
        return QString(depth * 2, QLatin1Char(' ')) + shownName(name);
    }
    case Qt::DecorationRole:
        return rowIcon(IconFolder);
    case NameRole:
        return inChain ? chain_[r].section(QLatin1Char('/'), -1) : snap_->folders[r - chain_.size()].name;
    case PathRole:
        return path(index.row());
    case Qt::FontRole:
        // The last chain entry is the snapshot's folder itself; at the root that is row 0.
        if (r + 1 == chain_.size()) { // the folder shown: the open one
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case KindRole:
        return static_cast<int>(RowKind::Folder);
    default:
        return {};
    }
}

} // namespace quorvane
