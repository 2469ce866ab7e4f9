/*
 * Builds the information box from its Options in one pass: picture, name line, notice line and OK
 * button, all placed in twips. The language is applied last, when every tagged control exists.
 * Each show then checks whether the window must stay on top.
 */
#include "fastrig_common/forms/InfoForm.h"

#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/FormWindow.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

using FormWindow::Twips;

InfoForm::InfoForm(const Options &o, QWidget *parent) : QDialog(parent), m_launchFlag(o.launchFlag)
{
    setObjectName(QStringLiteral("InfoForm"));
    setWindowTitle(o.program + QStringLiteral(" Information"));
    if (o.captionTag)
        FormLanguage::SetTag(this, o.captionTag);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setGeometry(Twips(o.pictureAt.x()), Twips(o.pictureAt.y()), Twips(615), Twips(495));
    // Without the icon file the label stays empty; otherwise the icon is scaled to fit 41 by 33
    // pixels with its proportions kept.
    const QString icon = QCoreApplication::applicationDirPath() + QStringLiteral("/Fastrig.ico");
    if (QFileInfo(icon).isFile())
        picture->setPixmap(QPixmap(icon).scaled(picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Program and version are joined without a space, so the defaults read "Fastrig_H264(Ver
    // 1.12)".
    auto *name = new QLabel(o.program + o.version, this);
    name->setObjectName(QStringLiteral("Label1(0)"));
    name->setGeometry(Twips(o.nameAt.x()), Twips(o.nameAt.y()), Twips(3000), Twips(300));
    auto *notice = new QLabel(o.notice, this);
    notice->setObjectName(QStringLiteral("Label1(1)"));
    notice->setGeometry(Twips(o.nameAt.x()), Twips(o.nameAt.y() + 360), Twips(3200), Twips(300));
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("cmd_OK"));
    FormLanguage::SetTag(ok, 233);
    ok->setDefault(true); // Enter closes the box as OK does
    ok->setGeometry(Twips(o.okAt.x()), Twips(o.okAt.y()), Twips(1080), Twips(435));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    FormWindow::SetFormIcon(this);
    FormWindow::FixAndCentre(this, 5400, 1155);
    if (o.languageLoaded)
        FormLanguage::ApplyLanguage(o.languageId, this);
}

void InfoForm::showEvent(QShowEvent *event)
{
    // KeepOnTop may show the window again and so re-enter this handler; the flag it has set by
    // then prevents another round.
    FormWindow::KeepOnTop(this, m_launchFlag);
    QDialog::showEvent(event);
}
