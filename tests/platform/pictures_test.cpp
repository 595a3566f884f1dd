// Pictures made when first needed: the lazy and drawn icons, and the program style's overflow
// button pictures.
#include "platform/lazyicon.h"
#include "platform/programstyle.h"

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace quorvane::test {
namespace {

// A base style that counts the pictures asked of it.
class CountingStyle : public QProxyStyle {
public:
    CountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    mutable int asked = 0;
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        ++asked;
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

TEST(ProgramStyle, OverflowPicturesAreMadeWhenFirstPaintedOthersAtOnce) {
    auto* base = new CountingStyle;
    std::unique_ptr<QStyle> style(makeProgramStyle(base));
    for (auto which : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        base->asked = 0;
        const QIcon icon = style->standardIcon(which);
        EXPECT_EQ(base->asked, 0) << which;
        EXPECT_FALSE(icon.isNull());
        const QImage shown = icon.pixmap(16).toImage();
        EXPECT_EQ(base->asked, 1) << which;
        EXPECT_EQ(shown, base->standardIcon(which, nullptr, nullptr).pixmap(16).toImage()) << which;
        icon.pixmap(16);
        EXPECT_EQ(base->asked, 2) << which; // made once: only the comparison above asked again
    }
    base->asked = 0;
    EXPECT_FALSE(style->standardIcon(QStyle::SP_DialogOkButton).isNull());
    EXPECT_EQ(base->asked, 1);
}

TEST(ProgramStyle, AMenuBarUnderItHasItsOverflowButtonPicture) {
    QStyle* previous = QApplication::style();
    const QString name = previous->name();
    QApplication::setStyle(makeProgramStyle());
    {
        QMenuBar bar;
        for (int i = 0; i < 30; ++i) bar.addMenu(QStringLiteral("Menu %1").arg(i));
        bar.resize(120, 30);
        bar.show();
        QApplication::processEvents();
        auto* overflow = bar.findChild<QToolButton*>();
        ASSERT_NE(overflow, nullptr);
        EXPECT_TRUE(overflow->isVisible());
        EXPECT_FALSE(overflow->icon().pixmap(16).isNull());
    }
    QApplication::setStyle(name);
}

TEST(DrawnIcon, DrawnOncePerSizeAtTheSizeAskedAndGreyedWhenDisabled) {
    int drawn = 0;
    const QIcon icon = drawnIcon([&](QPainter& p, int size) {
        ++drawn;
        p.fillRect(0, 0, size, size, Qt::red);
    });
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(icon.pixmap(16).size(), QSize(16, 16));
    EXPECT_EQ(icon.pixmap(16).size(), QSize(16, 16));
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(icon.pixmap(32).size(), QSize(32, 32));
    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(icon.pixmap(32).toImage().pixelColor(5, 5), QColor(Qt::red));
    const QColor disabled = icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage().pixelColor(5, 5);
    EXPECT_NE(disabled, QColor(Qt::red));
    EXPECT_EQ(drawn, 2); // the disabled look is made from the plain picture
}

TEST(LazyIcon, MadeOnFirstUseOnly) {
    int made = 0;
    const QIcon icon = lazyIcon([&] {
        ++made;
        QPixmap pm(8, 8);
        pm.fill(Qt::blue);
        return QIcon(pm);
    });
    const QIcon copy = icon; // copies share the one made icon
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(copy.pixmap(8).toImage().pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_EQ(icon.pixmap(8).toImage().pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_EQ(made, 1);
}

// Each listed size is drawn only when asked for; every size and look then comes out as from an
// icon that holds all the pictures.
TEST(LazySizesIcon, DrawsOnlyTheSizeAskedAndGivesWhatAWholeIconGives) {
    const QList<int> sides{16, 22, 32, 48};
    const auto picture = [](int side) {
        QPixmap pm(side, side);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(20 + side, 120, 200));
        p.drawEllipse(QRectF(0.5, 0.5, side - 1.5, side - 2.5));
        return pm;
    };
    QList<int> drawn;
    const QIcon icon = lazySizesIcon(
        [&](int side) {
            drawn.append(side);
            return picture(side);
        },
        sides);
    QIcon whole;
    for (int side : sides) whole.addPixmap(picture(side));

    EXPECT_EQ(icon.availableSizes(), whole.availableSizes());
    EXPECT_TRUE(drawn.isEmpty());
    EXPECT_EQ(icon.pixmap(32).toImage(), whole.pixmap(32).toImage());
    EXPECT_EQ(drawn, QList<int>{32});
    struct Case {
        int side;
        QIcon::Mode mode;
    };
    for (const Case& c : {Case{16, QIcon::Normal}, Case{24, QIcon::Normal}, Case{100, QIcon::Normal},
                          Case{32, QIcon::Disabled}, Case{22, QIcon::Selected}, Case{10, QIcon::Active}}) {
        SCOPED_TRACE(c.side);
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(icon.actualSize(QSize(c.side, c.side), c.mode), whole.actualSize(QSize(c.side, c.side), c.mode));
        EXPECT_EQ(icon.pixmap(QSize(c.side, c.side), c.mode).toImage(),
                  whole.pixmap(QSize(c.side, c.side), c.mode).toImage());
    }
}

} // namespace
} // namespace quorvane::test
