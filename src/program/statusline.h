#pragma once
// The main window's status line as long commands report their progress on it.
#include <QString>
#include <cstdint>

namespace quorvane {

class IStatusLine {
public:
    virtual ~IStatusLine() = default;
    // Item `current` of `total`, the work having started at `startMs` of the services' clock: the
    // progress bar, " n of  m" and the remaining seconds.
    virtual void StatusDisplay(int current, int total, std::int64_t startMs) = 0;
    // Clears the progress bar and both labels.
    virtual void StatusDisplayClear() = 0;
    // The counter label alone (a library's " n of m"); "" empties it. Shown at once.
    virtual void setStatusLabel(const QString& text) = 0;
    // The progress bar alone (one big file's progress): 0 clears it, above 100 is ignored.
    // Shown at once.
    virtual void Progressbar(int percent) = 0;
};

} // namespace quorvane
