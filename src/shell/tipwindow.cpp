#include "shell/tipwindow.h"

#include "core/cp1252.h"
#include "core/vb.h"
#include "platform/titlebuttons.h"
#include "shell/artwork.h"
#include "shell/helplinks.h"
#include "platform/smalldialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace quorvane {

namespace {
const QString kSection = QStringLiteral("Options");
const QString kKey = QStringLiteral("Show Tips at Startup");
} // namespace

frmTip::frmTip(const Services& services, QWidget* owner) : QDialog(owner), services_(services) {
    setObjectName(QStringLiteral("frmTip"));
    setWindowTitle(QStringLiteral("Tip of the Day"));
    setTitleButtons(*this, TitleButtons::Close);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(quorvaneLogo(32, devicePixelRatioF()));
    Label1 = new QLabel(QStringLiteral("Did you know..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading = Label1->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.25);
    Label1->setFont(heading);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    lblTipText = new QLabel(this);
    lblTipText->setObjectName(QStringLiteral("lblTipText"));
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lblTipText->setTextFormat(Qt::PlainText);
    lblTipText->setFixedSize(330, 100);
    // The tip stands on a white card, as in a note pad.
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("TipCard"));
    card->setAutoFillBackground(true);
    QPalette pal = card->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 255));
    pal.setColor(QPalette::WindowText, QColor(0, 0, 0));
    card->setPalette(pal);
    auto* cardLayout = new QGridLayout(card);
    cardLayout->setContentsMargins(10, 10, 10, 10);
    cardLayout->addWidget(Picture1, 0, 0, 2, 1, Qt::AlignTop);
    cardLayout->addWidget(Label1, 0, 1);
    cardLayout->addWidget(Label3, 0, 2);
    cardLayout->addWidget(lblTipText, 1, 1, 1, 2);

    chkLoadTipsAtStartup = new QCheckBox(QStringLiteral("&Show Tips at Startup"), this);
    chkLoadTipsAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    cmdNextTip = new QPushButton(QStringLiteral("&Next Tip"), this);
    cmdNextTip->setObjectName(QStringLiteral("cmdNextTip"));
    cmdNextTip->setAutoDefault(false);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 10);
    layout->addWidget(card);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkLoadTipsAtStartup);
    bottom->addStretch();
    bottom->addWidget(cmdNextTip);
    bottom->addWidget(cmdOK);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // User-only signals: setting the box from the stored value writes nothing back.
    connect(chkLoadTipsAtStartup, &QCheckBox::clicked, this, [this] { chkLoadTipsAtStartup_Click(); });
    connect(cmdNextTip, &QPushButton::clicked, this, [this] { ShowNextTip(); });
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    behaviour = new SmallDialogBehaviour(this, RollAxis::Height, [this] { mnuHelp_Click(services_); });
    Form_Load();
}

void frmTip::Form_Load() {
    loaded_ = true;
    // Only "1" checks the box; anything else reads as unchecked.
    const QString stored = services_.settings->get(kSection, kKey, QStringLiteral("0"));
    chkLoadTipsAtStartup->setChecked(vb::val(stored.toStdString()) == 1);
    if (!LoadTips(services_.folder->find(QStringLiteral("TipOfDay.txt")))) {
        Label3->clear();
        lblTipText->setText(kTipFileMissing);
    }
}

QStringList frmTip::splitTipLines(const QByteArray& bytes) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        lines << QString::fromStdString(cp1252::toUtf8(bytes.mid(start, i - start).toStdString()));
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) lines << QString::fromStdString(cp1252::toUtf8(bytes.mid(start).toStdString()));
    return lines;
}

bool frmTip::LoadTips(const QString& sFile) {
    // The file is read once per run; later openings only pick a new start.
    if (Tips.isEmpty()) {
        if (sFile.isEmpty()) return false;
        QFile f(sFile);
        if (!f.open(QIODevice::ReadOnly)) return false;
        Tips = splitTipLines(f.readAll());
    }
    // 0 and the count both lead to tip 1 after the step of ShowNextTip, so every tip is an equally
    // likely first one.
    CurrentTip = static_cast<int>(vb::roundHalfEven(services_.random->next() * static_cast<double>(Tips.size())));
    ShowNextTip();
    return true;
}

void frmTip::ShowNextTip() {
    if (Tips.isEmpty()) return;
    ++CurrentTip;
    if (CurrentTip > Tips.size()) CurrentTip = 1;
    Label3->setText(QString::number(CurrentTip) + u'/' + QString::number(Tips.size()));
    DisplayCurrentTip();
}

void frmTip::DisplayCurrentTip() {
    if (Tips.isEmpty() || CurrentTip < 1 || CurrentTip > Tips.size()) return;
    lblTipText->setText(Tips.at(CurrentTip - 1));
}

void frmTip::chkLoadTipsAtStartup_Click() {
    services_.settings->save(kSection, kKey, chkLoadTipsAtStartup->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmTip::showEvent(QShowEvent* event) {
    if (!event->spontaneous() && !loaded_) Form_Load();
    QDialog::showEvent(event);
}

void frmTip::done(int r) {
    loaded_ = false;
    QDialog::done(r);
}

void frmTip::closeEvent(QCloseEvent* event) {
    loaded_ = false;
    QDialog::closeEvent(event);
}

} // namespace quorvane
