// A selected row must stay readable in both panes, whatever marks the active and the passive pane,
// with the list focused or not, in an active or an inactive window, with grid lines on or off.
// The colours are read from what the list paints, not from what the code meant to set.
#include "browserrig.h"

#include "browser/gridlines.h"
#include "browser/panecolours.h"
#include "platform/programstyle.h"

#include <QComboBox>
#include <QStyle>
#include <QStyleFactory>
#include <QImage>
#include <QTreeView>

#include <map>

using namespace quorvane;
using namespace quorvane::test;

namespace {

// The background of a cell is its most frequent colour; its text, the colour furthest from it.
struct CellColours {
    QColor background;
    QColor text;
};

CellColours paintedColours(const QImage& image, const QRect& cell) {
    std::map<QRgb, int> counts;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (const auto& [rgb, n] : counts)
        if (n > most) most = n, background = rgb;
    CellColours out{QColor(background), QColor(background)};
    for (const auto& [rgb, n] : counts)
        if (contrastRatio(QColor(rgb), out.background) > contrastRatio(out.text, out.background)) out.text = QColor(rgb);
    return out;
}

class SelectionColoursTest : public BrowserTest {
protected:
    void SetUp() override {
        // The style the program paints with, over the platform's own.
        QApplication::setStyle(makeProgramStyle());
        BrowserTest::SetUp();
        for (const char* n : {"alpha.8bf", "beta.8bf", "FACTORY_FILTERS_1.afs", "ffx_12.txt", "Green Glow.pff", "zeta.ffx"})
            dir.file(n, 1234, 1'702'808'400);
        for (int p = 0; p < 2; ++p) {
            pane(p)->setFolder(dir.path());
            // Large bold letters: their strokes are wider than the blur at their edges, so the
            // text's own colour is among the pixels.
            QFont font = pane(p)->ListView1->font();
            font.setPixelSize(22);
            font.setBold(true);
            pane(p)->ListView1->setFont(font);
        }
        showWindow();
        other.resize(100, 100);
    }

    void TearDown() override {
        BrowserTest::TearDown();
        // Back to the plain platform style the other tests paint with.
        if (QStyle* plain = QStyleFactory::create(QApplication::style()->name())) QApplication::setStyle(plain);
    }

    void activate(QWidget* w) {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    FolderFixture dir;
    QWidget other; // another window of the desktop, to take the activation away
};

} // namespace

TEST_F(SelectionColoursTest, SelectedTextKeepsItsContrastInEveryPaneState) {
    struct State {
        bool paneActive;
        bool listFocused;
        bool windowActive;
    };
    const State states[] = {
        {true, true, true}, {true, false, true}, {false, true, true}, {false, false, true},
        {true, false, false}, {false, false, false},
    };
    for (bool grid : {false, true}) {
        panes()->applyListStyle(2, grid); // what the Preferences call for "Gridlines"
        for (int p = 0; p < 2; ++p) {
            for (const State& s : states) {
                const std::string what = "pane " + std::to_string(p) + (s.paneActive ? " active" : " passive") +
                                         (s.listFocused ? ", focused" : ", not focused") +
                                         (s.windowActive ? "" : ", window inactive") + (grid ? ", grid lines" : "");
                QTreeView* list = pane(p)->ListView1->details();
                ASSERT_EQ(hasGridLines(list), grid);
                if (s.windowActive) {
                    activate(window.get());
                    if (s.listFocused) list->setFocus();
                    else pane(p)->Combo1->setFocus();
                } else {
                    other.show();
                    activate(&other);
                }
                panes()->Switchit(s.paneActive ? p : 1 - p);
                ASSERT_EQ(list->hasFocus(), s.listFocused) << what;
                selectNames(pane(p), {QStringLiteral("ffx_12.txt")});
                list->selectionModel()->setCurrentIndex(list->selectionModel()->selectedRows().front(),
                                                        QItemSelectionModel::NoUpdate);
                const QImage image = list->viewport()->grab().toImage();
                const int row = list->selectionModel()->selectedRows().front().row();
                for (int c = 0; c < 3; ++c) {
                    const QRect cell = list->visualRect(pane(p)->model()->index(row, c));
                    const CellColours painted = paintedColours(image, cell.adjusted(0, 0, -2, -2));
                    EXPECT_GE(contrastRatio(painted.text, painted.background), kSelectionContrast)
                        << what << ", column " << c << ": " << painted.text.name().toStdString() << " on "
                        << painted.background.name().toStdString();
                }
                // The rows that are not selected keep the colour that marks the pane.
                const QRect plain = list->visualRect(pane(p)->model()->index(row + 1, 2));
                EXPECT_EQ(paintedColours(image, plain.adjusted(0, 0, -2, -2)).background,
                          QApplication::palette().color(s.paneActive ? QPalette::Base : QPalette::Button))
                    << what;
                other.hide();
            }
        }
    }
}

// Whatever the platform's palette holds, the selection of a pane's list reaches the contrast in
// both colour groups, on either back colour; selection colours already readable are left alone.
TEST(PaneColours, SelectionReachesTheContrastOnAnyPalette) {
    struct Case {
        const char* what;
        QColor highlight, highlightedText, inactiveHighlight, inactiveText;
        bool kept;
    };
    const Case cases[] = {
        {"light theme, pale selection", QColor("#308cc6"), Qt::white, QColor("#919191"), Qt::white, false},
        {"very pale selection", QColor("#d8e3e9"), Qt::white, QColor("#e0e0e0"), Qt::white, false},
        {"dark theme", QColor("#2a82da"), Qt::black, QColor("#3d3d3d"), Qt::white, false},
        {"mid grey text", QColor("#777777"), QColor("#888888"), QColor("#777777"), QColor("#888888"), false},
        {"readable already", QColor("#00307a"), Qt::white, QColor("#ffe680"), Qt::black, true},
        {"see-through selection", QColor(0, 0, 200, 60), Qt::white, QColor(0, 0, 200, 60), Qt::white, false},
    };
    for (const Case& c : cases) {
        for (const QColor& back : {QColor(Qt::white), QColor("#efefef"), QColor("#202020")}) {
          for (const QStyle* style : {static_cast<const QStyle*>(nullptr), static_cast<const QStyle*>(QApplication::style())}) {
            QPalette pal;
            pal.setColor(QPalette::Active, QPalette::Highlight, c.highlight);
            pal.setColor(QPalette::Active, QPalette::HighlightedText, c.highlightedText);
            pal.setColor(QPalette::Inactive, QPalette::Highlight, c.inactiveHighlight);
            pal.setColor(QPalette::Inactive, QPalette::HighlightedText, c.inactiveText);
            const QPalette out = paneListPalette(pal, back, style);
            EXPECT_EQ(out.color(QPalette::Active, QPalette::Base), back) << c.what;
            EXPECT_EQ(out.color(QPalette::Inactive, QPalette::Base), back) << c.what;
            for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
                const QColor bg = out.color(g, QPalette::Highlight);
                EXPECT_EQ(bg.alpha(), 255) << c.what;
                EXPECT_EQ(out.color(g, QPalette::HighlightedText), pal.color(g, QPalette::HighlightedText)) << c.what;
                EXPECT_GE(contrastRatio(bg, out.color(g, QPalette::HighlightedText)), kSelectionContrast)
                    << c.what << ", group " << g;
                if (c.kept) {
                    EXPECT_EQ(bg, pal.color(g, QPalette::Highlight)) << c.what;
                } else if (pal.color(g, QPalette::Highlight).alpha() == 255) {
                    EXPECT_EQ(bg.hslHue(), pal.color(g, QPalette::Highlight).toHsl().hslHue()) << c.what;
                }
            }
          }
        }
    }
}

TEST(PaneColours, ContrastRatioAsDefined) {
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::white, Qt::black), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(QColor("#308cc6"), QColor("#308cc6")), 1.0);
    // The grey that just reaches the AA level on white.
    EXPECT_NEAR(contrastRatio(QColor("#767676"), Qt::white), 4.54, 0.01);
    EXPECT_LT(contrastRatio(QColor("#308cc6"), Qt::white), kSelectionContrast);
}
