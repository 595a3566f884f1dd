#include "ffeditor/editorcontrols.h"

#include "ffeditor/model/layout.h"
#include "ffeditor/model/saving.h"
#include "imaging/picturebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace quorvane::ffeditor {

const std::array<const char*, 25> kFunctionEntries{
    "abs()", "add(,,)", "c2d(,)", "cnv(,,,,,,,,,)", "cos()", "ctl()", "dif(,)", "get()", "map(,)",
    "max(,)", "min(,)", "mix(,,,)", "put(,)", "r2x(,)", "r2y(,)", "rad(,,)", "rnd(,)", "rst()",
    "scl(,,,,)", "sin()", "sqr()", "src(,,)", "sub(,,)", "tan()", "val(,,)"};

namespace {

QString name(const char* base, int index) { return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(index); }

template <class W> W* place(W* w, const Place& p, const QString& objectName) {
    w->setGeometry(p.x, p.y, p.width, p.height);
    w->setObjectName(objectName);
    return w;
}

ClickLabel* label(QWidget* parent, const Place& p, const QString& objectName, const QString& caption,
                  const QString& tip = {}) {
    auto* l = place(new ClickLabel(caption, parent), p, objectName);
    l->setToolTip(tip);
    return l;
}

const char* const kInfoCaptions[5] = {"Filename", "Category", "Filtername", "Author", "Copyright"};
const char* const kCodeCaptions[4] = {"A=", "R=", "G=", "B="};
const char* const kToolTips[8] = {"Clear all Memory Spots", "Delete only one Memory Spot", "Show large preview",
                                  "Open new BMP picture as preview source", "Save filtered picture",
                                  "Create random slider values", "Reset all settings",
                                  "Save filter in different formats"};
const char* const kToolCaptions[8] = {"Clear", "Delete", "Large", "Open", "Save", "Random", "Reset", "Save as"};

} // namespace

EditorControls buildEditorControls(QWidget* w) {
    EditorControls c;
    for (const Place& p : editorLayout()) {
        const int i = p.index;
        switch (p.control) {
        case Ctl::Label6:
            c.Label6[i] = label(w, p, name("Label6", i), QLatin1String(kInfoCaptions[i]),
                                QStringLiteral("Enter %1").arg(QLatin1String(kInfoCaptions[i])));
            break;
        case Ctl::Label7:
            c.Label7[i] = label(w, p, name("Label7", i), QStringLiteral("Slider %1").arg(i + 1),
                                QStringLiteral("Name of Slider %1").arg(i + 1));
            break;
        case Ctl::Label1:
            c.Label1[i] = label(w, p, name("Label1", i), QStringLiteral("0"));
            c.Label1[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            break;
        case Ctl::HScroll1: {
            auto* s = place(new SliderBar(w), p, name("HScroll1", i));
            s->setRange(0, 255);
            s->setPageStep(16);
            c.HScroll1[i] = s;
            break;
        }
        case Ctl::Picture2: {
            c.Picture2[i] = place(new SliderTrack(w), p, name("Picture2", i));
            c.Picture2[i]->setFocusPolicy(Qt::StrongFocus);
            auto* knob = new SliderKnob(w);
            knob->setObjectName(name("Picture3", i));
            knob->setGeometry(p.x, p.y, kKnobWidth, p.height);
            // A click on the knob gives its track the keyboard.
            knob->setFocusPolicy(Qt::ClickFocus);
            knob->setFocusProxy(c.Picture2[i]);
            c.Picture3[i] = knob;
            break;
        }
        case Ctl::Check1:
            c.Check1[i] = place(new QCheckBox(w), p, name("Check1", i));
            c.Check1[i]->setToolTip(QStringLiteral("Activate Map %1").arg(i + 1));
            break;
        case Ctl::Check2:
            c.Check2 = place(new QCheckBox(w), p, QStringLiteral("Check2"));
            c.Check2->setToolTip(QStringLiteral("Activate/Deactivate Auto Refresh of Preview"));
            break;
        case Ctl::Label8:
            c.Label8 = place(new QLabel(QStringLiteral("Auto Preview"), w), p, QStringLiteral("Label8"));
            break;
        case Ctl::Text5: {
            auto* t = place(new QPlainTextEdit(w), p, name("Text5", i));
            t->setPlainText(QLatin1String(i == 0 ? "a" : i == 1 ? "r" : i == 2 ? "g" : "b"));
            t->hide();
            c.Text5[i] = t;
            break;
        }
        case Ctl::Label2:
            c.Label2[i] = label(w, p, name("Label2", i), QLatin1String(kCodeCaptions[i]));
            break;
        case Ctl::Command10:
            c.Command10 = place(new QPushButton(QStringLiteral("1"), w), p, QStringLiteral("Command10"));
            c.Command10->setToolTip(QStringLiteral("One/Three code boxes"));
            break;
        case Ctl::Command14:
            c.Command14 = place(new QPushButton(QStringLiteral("Aa"), w), p, QStringLiteral("Command14"));
            c.Command14->setToolTip(QStringLiteral("Larger Fonts"));
            break;
        case Ctl::Picture1:
            c.Picture1 = place(new imaging::PictureBox(w), p, QStringLiteral("Picture1"));
            c.Picture1->setToolTip(QStringLiteral("Click me to update preview!"));
            break;
        case Ctl::Label9:
            c.Label9[i] = label(w, p, name("Label9", i), QLatin1String(kToolCaptions[i]), QLatin1String(kToolTips[i]));
            c.Label9[i]->setAlignment(Qt::AlignCenter);
            // The tool bar's eight words share 370 pixels.
            {
                QFont f = c.Label9[i]->font();
                f.setPointSizeF(f.pointSizeF() * 0.8);
                c.Label9[i]->setFont(f);
            }
            break;
        case Ctl::Combo1:
            c.Combo1[i] = place(new QComboBox(w), p, name("Combo1", i));
            c.Combo1[i]->setEnabled(false);
            break;
        case Ctl::Command9:
            c.Command9 = place(new QPushButton(QStringLiteral("x"), w), p, QStringLiteral("Command9"));
            c.Command9->setToolTip(QStringLiteral("Hide FF Editor"));
            break;
        case Ctl::Command12:
            c.Command12 = place(new QPushButton(QStringLiteral("_"), w), p, QStringLiteral("Command12"));
            c.Command12->setToolTip(QStringLiteral("Minimize Window"));
            break;
        case Ctl::Command16:
            c.Command16 = place(new QPushButton(QStringLiteral("X"), w), p, QStringLiteral("Command16"));
            c.Command16->setToolTip(QStringLiteral("Unload FF Editor from Memory"));
            break;
        case Ctl::Status:
            c.Status = place(new StatusLine(w), p, QStringLiteral("Status"));
            break;
        case Ctl::Command7:
            c.Command7[i] = place(new QPushButton(QString::number(i + 1), w), p, name("Command7", i));
            c.Command7[i]->setToolTip(QStringLiteral("Memory Spot %1").arg(i + 1));
            break;
        case Ctl::Command8:
            c.Command8 = place(new QPushButton(QStringLiteral("Delete"), w), p, QStringLiteral("Command8"));
            c.Command8->setToolTip(QStringLiteral("Click, then select a Spot to delete"));
            break;
        case Ctl::Picture6:
            c.Picture6 = place(new SpotPanel(w), p, QStringLiteral("Picture6"));
            c.Picture7 = c.Picture6->marks();
            break;
        case Ctl::Combo2:
            c.Combo2 = place(new QComboBox(w), p, QStringLiteral("Combo2"));
            c.Combo2->setToolTip(QStringLiteral("Save filter in different formats"));
            for (const char* kind : kSaveFormatList) c.Combo2->addItem(QLatin1String(kind));
            break;
        }
    }
    for (const char* f : kFunctionEntries) c.Combo1[0]->addItem(QLatin1String(f));
    c.Text10 = new QLineEdit(w);
    c.Text10->setObjectName(QStringLiteral("Text10"));
    c.Text10->hide();
    c.Label10 = new ClickLabel(w);
    c.Label10->setObjectName(QStringLiteral("Label10"));
    c.Label10->hide();
    return c;
}

} // namespace quorvane::ffeditor
