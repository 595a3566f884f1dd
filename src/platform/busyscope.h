#pragma once
// A long loop on the window thread: the wait cursor, user input shut out of the windows except
// Esc (which asks the loop to stop), and the events processed every ~50 ms so the windows repaint
// and show the progress. A question the loop asks (a modal window that comes up while the scope
// lives) takes the user's clicks and keys as always, under the normal pointer. Everything is
// restored when the scope ends, on every way out.
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace quorvane {

class BusyScope : public QObject {
public:
    BusyScope();
    ~BusyScope() override;
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

    // Lets the window thread breathe when ~50 ms have passed since the last time; returns true
    // when Esc has been pressed.
    bool poll();
    bool cancelled() const { return cancelled_; }
    // For code and tests that stop the loop as Esc would.
    void cancel() { cancelled_ = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The modal window that came up while the scope lives and that `watched` (a widget, or the
    // window the system delivers to) belongs to, also through a popup of it; null for any other.
    QWidget* questionOf(QObject* watched) const;

    QList<QPointer<QWidget>> modalBefore_; // modal windows already shown when the scope began
    QList<QPointer<QWidget>> arrowOver_;   // questions shown with the normal pointer pushed
    bool cancelled_ = false;
    QElapsedTimer sinceEvents_;
};

} // namespace quorvane
