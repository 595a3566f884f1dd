// The common error reports, the status line and the progress bar.
#include "core/vb.h"
#include "shell/form1.h"
#include "shell/progressoverlay.h"

#include <QLabel>

#include <limits>

namespace quorvane {

void Form1::ErrorMessage(const AppError& e) { quorvane::ErrorMessage(*services_.messages, e); }

int Form1::ErrorMessage2(const AppError& e) { return quorvane::ErrorMessage2(*services_.messages, e); }

void Form1::Progressbar(int percent) {
    placeProgressBar();
    progress_->setPercent(percent);
}

void Form1::StatusDisplay(int current, int total, int64_t iniTimeMs) {
    if (total != 0) Progressbar(static_cast<int>(vb::roundHalfEven(static_cast<double>(current) / total * 100.0)));
    Label3->setText(QString::fromStdString(vb::str(static_cast<long long>(current))) + QStringLiteral(" of ") +
                    QString::fromStdString(vb::str(static_cast<long long>(total))));
    Label3->repaint();
    if (current == 0) return; // no estimate before the first item is done
    // A monotonic clock: the estimate stays right across midnight.
    const double elapsed = static_cast<double>(services_.clock->monotonicMs() - iniTimeMs) / 1000.0;
    const double remaining = vb::roundHalfEven(elapsed * total / current - elapsed) + 1;
    if (!(remaining >= 0 && remaining < static_cast<double>(std::numeric_limits<int32_t>::max()))) {
        Label4->clear(); // no sane estimate: show none rather than an old one
        return;
    }
    Label4->setText(QString::fromStdString(vb::str(static_cast<long long>(remaining))) + QStringLiteral(" sec."));
    Label4->repaint();
}

void Form1::StatusDisplayClear() {
    Progressbar(0);
    Label3->clear();
    Label4->clear();
}

void Form1::setStatusLabel(const QString& text) {
    Label3->setText(text);
    Label3->repaint();
}

} // namespace quorvane
