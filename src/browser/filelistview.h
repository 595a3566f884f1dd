#pragma once
// The detailed list of a pane (ListView1): one control with four ways of showing the same rows,
// large icons, small icons, a list, and the details with the columns Name, Size and Date. The
// details are a QTreeView, the other three a QListView; both show the same model and share one
// selection, so switching the way of showing keeps the selection.
//
// A row's name is edited in place after F2, or after a second, slow click on the row: a click on
// a row that was already selected, not followed by another press within the double-click time. The first click of a double click therefore never opens the editor, however
// long what the double click opens takes, and whatever it does to the rows.
#include <QPersistentModelIndex>
#include <QStackedWidget>
#include <QTimer>

class QAbstractItemModel;
class QAbstractItemView;
class QItemSelectionModel;
class QListView;
class QTreeView;

namespace quorvane {

class FileListView : public QStackedWidget {
    Q_OBJECT
public:
    enum Mode : int { LargeIcons = 0, SmallIcons = 1, List = 2, Details = 3 };

    FileListView(const QString& name, QWidget* parent);
    void setModel(QAbstractItemModel* model);

    // Modes outside 0..3 are refused (false) and change nothing.
    bool setMode(int mode);
    int mode() const { return mode_; }

    QTreeView* details() const { return details_; }
    QListView* icons() const { return icons_; }
    QAbstractItemView* current() const;
    QItemSelectionModel* selectionModel() const;

    // The back colour of both ways of showing (the pane's active or passive colour), with a
    // selection readable on it.
    void setBackColour(const QColor& colour);
    // Sizes the cells of the icon and list ways of showing for the longest name listed, so no
    // name is cut more than it must be; every cell has the same size, which keeps the layout of a
    // big folder quick. Called after each refill.
    void fitCells(const QString& longestName);

    // Whether a slow click's name editor is due (the double-click time has not yet passed).
    bool renamePending() const { return slowClick_.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A new font: the cells are measured again in it.
    void changeEvent(QEvent* event) override;

private:
    void applyCells();
    QAbstractItemView* viewOf(const QObject* viewport) const;
    void slowClickDue();

    QTreeView* details_ = nullptr;
    QListView* icons_ = nullptr;
    int mode_ = Details;
    QString longest_;
    class CellDelegate* cells_ = nullptr;

    // The slow click: the row pressed and whether it was selected then; the row whose editor is
    // due when the timer runs out.
    QPersistentModelIndex pressed_;
    bool pressedWasSelected_ = false;
    QPoint pressedAt_;
    QPersistentModelIndex renameRow_;
    QAbstractItemView* renameView_ = nullptr;
    QTimer slowClick_;
};

} // namespace quorvane
