#include "platform/programstyle.h"

#include "platform/lazyicon.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

namespace quorvane {

namespace {

class ProgramStyle final : public QProxyStyle {
public:
    explicit ProgramStyle(QStyle* base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        if (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(which, option, widget);
        // Made from the base style when painted; the option and widget are not kept, as the
        // picture is the same for every bar.
        QPointer<QStyle> base(baseStyle());
        return lazyIcon([base, which] { return base ? base->standardIcon(which) : QIcon(); });
    }
};

} // namespace

QStyle* makeProgramStyle(QStyle* base) {
    if (!base) base = QStyleFactory::create(QApplication::style()->name());
    return new ProgramStyle(base);
}

} // namespace quorvane
