#pragma once
// The File View list of a pane as a table over the pane's folder snapshot: the parent row " ..",
// one row per subfolder and one per file that passes the filter, in the order of the sort
// column. Texts are made when a view asks for them; nothing here touches the disk.
#include "browser/dirsnapshot.h"
#include "browser/filepattern.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QLocale>

#include <functional>
#include <memory>
#include <vector>

namespace quorvane {

enum class RowKind : quint8 { Parent, Folder, File };

// Roles every list of a pane answers: the plain name (no leading blank; ".." for the parent
// row), the row kind and the picture number.
enum BrowserRole : int {
    NameRole = Qt::UserRole + 1,
    KindRole,
    IconIndexRole,
    PathRole, // classic folder list: the entry's full path
};

class FileListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column : int { ColName = 0, ColSize = 1, ColDate = 2 };

    explicit FileListModel(QObject* parent = nullptr);

    struct Listing {
        std::shared_ptr<const DirSnapshot> snapshot;
        FilePattern pattern;
        bool withFolders = true; // false while the pane's folder box shows the folders
        int sortColumn = ColName;
        bool ascending = true;
    };
    // Replaces every row (one model reset) and sorts them.
    void setListing(Listing listing);
    // Sorts again; selections and the current row follow their rows. A column outside 0..2
    // leaves the order as it is.
    void sortRows(int column, bool ascending);

    RowKind kind(int row) const;
    QString name(int row) const;
    // The row of a name of the given kind; -1 when none.
    int findRow(RowKind kind, const QString& name) const;
    const DirSnapshot* snapshot() const { return snap_.get(); }
    // The listed name with the most characters (for sizing cells without measuring every name).
    QString longestName() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Applies an in-place rename of a row's name; without one no name is editable.
    std::function<bool(int row, const QString& newText)> renamer;

    // The texts of a row as the list shows them.
    static QString sizeText(const QLocale& locale, qint64 size);
    static QString dateText(const QLocale& locale, qint64 mtimeMs);

private:
    struct Row {
        RowKind kind;
        int entry; // index into the snapshot's folders or files; -1 for the parent row
    };
    const DirEntry* entry(const Row& r) const;
    void order(std::vector<Row>& rows, int column, bool ascending) const;

    QString cachedDateText(qint64 mtimeMs) const;

    std::shared_ptr<const DirSnapshot> snap_;
    std::vector<Row> rows_;
    QLocale locale_;
    // Date texts by local date (Julian day): a folder's files share few dates, and the list and
    // the column fitting ask for each text more than once.
    mutable QHash<qint64, QString> dateTexts_;
};

// The classic file list: the snapshot's files that pass the filter, in name order.
class FileNamesModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void setListing(std::shared_ptr<const DirSnapshot> snapshot, const FilePattern& pattern);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QString name(int row) const;

private:
    std::shared_ptr<const DirSnapshot> snap_;
    std::vector<int> files_;
};

// The classic folder list: the folder's ancestors from the root down to the folder itself,
// then its subfolders, as a folder tree opened along the current path.
class DirListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void setSnapshot(std::shared_ptr<const DirSnapshot> snapshot);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Full path of an entry, no closing "/" except the root.
    QString path(int row) const;
    // Number of entries before the subfolders (the ancestors and the folder itself).
    int chainLength() const { return static_cast<int>(chain_.size()); }

private:
    std::shared_ptr<const DirSnapshot> snap_;
    std::vector<QString> chain_; // "/", "/home", "/home/user", ...
};

} // namespace quorvane
