// Applying an interface skin: background, size, outline, slider style, hot spot, code boxes.
#include "ffeditor/ffeditorwindow.h"

#include "ffeditor/fillguard.h"
#include "ffeditor/model/layout.h"
#include "ffeditor/recordtext.h"
#include "ffeditor/skinfile.h"
#include "platform/messagebox.h"
#include "settings/preferences.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace quorvane::ffeditor {

void FFEditorWindow::LoadInterface(const QString& interfaceFile) {
    FillGuard guard(filling_);
    setWindowTitle(QString());
    const QString folder = ctx_.prefs ? ctx_.prefs->interfaceFolder() : QString();
    const LoadedSkin skin = ctx_.services.folder ? loadSkin(*ctx_.services.folder, folder, interfaceFile) : LoadedSkin{};
    if (!skin.found) {
        // No skin at all: the window keeps its shape and look, its sliders their style.
        applySliderVisibility();
        setWindowTitle(QStringLiteral("Filter Factory Editor"));
        return;
    }
    skinFile_ = skin.file;
    background_ = skin.background;
    setFixedSize(skin.width, skin.height);
    const SkinDescription& d = skin.description;

    graphSliders_ = d.sliderSet >= 0;
    if (graphSliders_) {
        const SliderPictures& pictures = builtInSliders(d.sliderSet);
        for (int k = 0; k < 8; ++k) {
            c_.Picture2[k]->setPicture(pictures.track);
            c_.Picture3[k]->setPicture(pictures.knob);
            c_.Picture3[k]->resize(pictures.knob.width(), c_.Picture2[k]->height());
        }
    }
    // Knobs are placed on their tracks whatever the style, so both forms agree with the captions.
    for (int k = 0; k < 8; ++k) SetKnobPosition(c_.HScroll1[k]->value(), k);
    // A skin change shows the sliders of its style as the names and maps say.
    applySliderVisibility();

    if (d.mail) {
        const MailSpot& m = *d.mail;
        c_.Label10->setGeometry(m.x1, m.y1, m.x2 - m.x1, m.y2 - m.y1);
        designerMail_ = recordText(m.address);
        c_.Label10->setToolTip(recordText(m.toolTip));
        c_.Label10->setVisible(!designerMail_.isEmpty());
        c_.Label10->raise();
    } else if (d.mailAtEnd) {
        c_.Label10->setToolTip(QString());
        c_.Label10->hide();
    }
    if (d.codeBoxes) {
        const CodeBoxRect& r = *d.codeBoxes;
        for (QPlainTextEdit* t : c_.Text5) t->setGeometry(r.x1, r.y1, r.x2 - r.x1, r.y2 - r.y1);
    } else if (d.codeBoxesAtEnd) {
        const Place& p = kDefaultCodeBoxes;
        for (QPlainTextEdit* t : c_.Text5) t->setGeometry(p.x, p.y, p.width, p.height);
    }

    setMask(skin.outline.region);
    if (skin.outline.emptyShape && ctx_.services.messages)
        ctx_.services.messages->show(QString(), QStringLiteral("SetWindowRegion Error:  0"));
    update();
    setWindowTitle(QStringLiteral("Filter Factory Editor"));
}

} // namespace quorvane::ffeditor
