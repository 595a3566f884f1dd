#include "browser/panedrag.h"

#include <QDragMoveEvent>
#include <QMimeData>
#include <QUuid>

namespace quorvane {

namespace {
const QByteArray& runMark() {
    static const QByteArray mark = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    return mark;
}
} // namespace

QMimeData* makePaneDrag(int sourcePane) {
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kPaneDragMime), runMark() + ':' + QByteArray::number(sourcePane));
    return data;
}

std::optional<int> paneDragSource(const QMimeData* data) {
    if (!data || !data->hasFormat(QString::fromLatin1(kPaneDragMime))) return std::nullopt;
    const QByteArray bytes = data->data(QString::fromLatin1(kPaneDragMime));
    const qsizetype colon = bytes.lastIndexOf(':');
    if (colon < 0 || bytes.left(colon) != runMark()) return std::nullopt;
    bool ok = false;
    const int pane = bytes.mid(colon + 1).toInt(&ok);
    if (!ok || pane < 0 || pane > 1) return std::nullopt;
    return pane;
}

bool acceptPaneDrag(QDragMoveEvent* event) {
    if (!paneDragSource(event->mimeData())) {
        event->ignore();
        return false;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    return true;
}

DropKind resolveDrop(int activeView, bool onActive, bool onFolderRow, bool onClassicList) {
    switch (activeView) {
    case 3: return onActive ? DropKind::Nothing : DropKind::Extract;
    case 1:
        if (onFolderRow) return DropKind::MoveToFolder;
        return onActive ? DropKind::Nothing : DropKind::MoveToPassive;
    default:
        // Plug-ins dragged out of the Plugin View move into the other pane's folder when they
        // land on its classic lists; its detailed list takes nothing from them.
        return onClassicList && !onActive ? DropKind::MoveToPassive : DropKind::Nothing;
    }
}

} // namespace quorvane
