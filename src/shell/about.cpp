#include "shell/about.h"

#include "core/vb.h"
#include "platform/titlebuttons.h"
#include "shell/artwork.h"
#include "shell/helplinks.h"
#include "platform/smalldialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvane {

QString aboutVersionLine(int major, int minor, int revision) {
    return QStringLiteral("Ostrel Edition - Version ") + QString::fromStdString(vb::versionText(major, minor)) +
           QStringLiteral(" (Revision ") + QString::number(revision) + u')';
}

frmAbout::frmAbout(const Services& services, QWidget* owner) : QDialog(owner), services_(services) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    setTitleButtons(*this, TitleButtons::Close);
    setMouseTracking(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(quorvaneLogo(64, devicePixelRatioF()));
    Image1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    lblTitle = new QLabel(QStringLiteral("Quorvane"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont title(QStringLiteral("Arial"));
    title.setPointSizeF(16.5);
    title.setBold(true);
    lblTitle->setFont(title);

    Label2 = new QLabel(aboutVersionLine(QUORVANE_VERSION_MAJOR, QUORVANE_VERSION_MINOR, QUORVANE_VERSION_PATCH), this);
    Label2->setObjectName(QStringLiteral("Label2"));

    const QString links[2] = {QStringLiteral("Copyright (c) Orvanti - ") + kMakerContact, kMakerSite};
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(links[i], this);
        l->setObjectName(QStringLiteral("Label1_%1").arg(i));
        l->setCursor(Qt::PointingHandCursor);
        l->setMouseTracking(true);
        l->installEventFilter(this);
        setLinkLook(l, false);
        Label1[static_cast<size_t>(i)] = l;
    }
    Label3 = new QLabel(QStringLiteral("Thanks to everyone who tried the early versions and shared their filters."), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->setSpacing(6);
    text->addWidget(lblTitle);
    text->addWidget(Label2);
    text->addSpacing(8);
    text->addWidget(Label1[0]);
    text->addWidget(Label1[1]);
    text->addSpacing(8);
    text->addWidget(Label3);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(14, 14, 14, 12);
    grid->setHorizontalSpacing(16);
    grid->addWidget(Image1, 0, 0);
    grid->addLayout(text, 0, 1);
    grid->addWidget(cmdOK, 1, 1, Qt::AlignRight);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    Label3->setFixedWidth(300);

    behaviour = new SmallDialogBehaviour(this, RollAxis::Width,
                                         [this] { ShowHelp(services_, QStringLiteral("menu_Help.htm")); });
}

void frmAbout::setLinkLook(QLabel* label, bool hot) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, hot ? QColor(0, 0, 255) : QColor(0, 0, 0));
    label->setPalette(pal);
    QFont f = label->font();
    f.setBold(hot);
    label->setFont(f);
}

void frmAbout::Label1_Click(int index) {
    if (index == 0) SendEmail(services_, kMakerContact);
    else if (index == 1) ShowURL(services_, kMakerSite);
}

void frmAbout::Label1_MouseMove(int index) {
    QLabel* l = Label1.at(static_cast<size_t>(index));
    if (!l->font().bold()) setLinkLook(l, true);
    // The pointer can pass from one link straight onto the other; only the one under it is lit.
    QLabel* other = Label1.at(static_cast<size_t>(1 - index));
    if (other->font().bold()) setLinkLook(other, false);
}

void frmAbout::Form_MouseMove() {
    for (QLabel* l : Label1)
        if (l->font().bold()) setLinkLook(l, false);
}

void frmAbout::mouseMoveEvent(QMouseEvent* event) {
    if (!childAt(event->position().toPoint())) Form_MouseMove();
    QDialog::mouseMoveEvent(event);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 2; ++i) {
        if (watched != Label1[static_cast<size_t>(i)]) continue;
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
            Label1_MouseMove(i);
        } else if (event->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            Label1_Click(i);
            return true;
        } else if (event->type() == QEvent::MouseButtonPress) {
            return true; // the click is the label's, not the background's
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace quorvane
