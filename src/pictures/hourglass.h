#pragma once
// The wait cursor for the length of a command, restored on every way out.
#include <QCursor>
#include <QGuiApplication>

namespace quorvane::pictures {

class Hourglass {
public:
    Hourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QGuiApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

} // namespace quorvane::pictures
