/*
 * Builds the record page: resolution and audio rows on top, and below them a frame for the fields
 * of one record entry. The controls get their object names here, and M4PageRefresh::Record finds
 * them by these names, so a renamed control is no longer filled. The lists are created without
 * items, and "Current" and "Max" start as empty labels that the refresh writes.
 */
#include "fastrig_m4/forms/M4RecordPage.h"

#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/PageControls.h"
#include "fastrig_m4/forms/M4PageBuild.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

using namespace M4PageBuild;
using PageControls::Combo;

M4RecordPage::M4RecordPage(QWidget *parent) : QGroupBox(tr("Record Setup"), parent)
{
    setObjectName(QStringLiteral("RecordSetup"));
    FormLanguage::SetTag(this, 102);
    SetDesignSize(this, 4575, 3500);
    auto *grid = Grid(this);

    // Receives the widget that holds the three option buttons, so that its layout can be replaced.
    QWidget *resolutions = nullptr;
    PageControls::Options(this, "Resolution", {QStringLiteral("720 x 240"), QStringLiteral("360 x 240"),
                                               QStringLiteral("720 x 480")}, &resolutions);
    // The three captions are long: one under the other.
    auto *old = resolutions->layout();
    // The buttons are collected by name in index order, which becomes their order from top to
    // bottom.
    QList<QWidget *> buttons;
    for (int i = 0; i < 3; ++i)
        buttons.append(resolutions->findChild<QRadioButton *>(QStringLiteral("Resolution(%1)").arg(i)));
    // A widget accepts a new layout only once the old one is gone. Deleting a layout leaves its
    // widgets alive, so the buttons remain.
    delete old;
    auto *v = new QVBoxLayout(resolutions);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    for (QWidget *b : buttons)
        v->addWidget(b);
    Row(grid, Caption(this, tr("Resolution"), 130), resolutions);
    Row(grid, Caption(this, tr("Audio"), 132), Combo(this, "Combo_AudioSync"));

    auto *channel = Frame(this, tr("Channel"), 110, "Frame1(0)");
    auto *cg = Grid(channel);
    Row(cg, nullptr, Combo(channel, "Combo_RecordChannel"));
    Row(cg, Caption(channel, tr("Quality"), 131), Combo(channel, "Combo_Quality"));
    Row(cg, Caption(channel, tr("Frame Rate(FPS)"), 133), Combo(channel, "Combo_FPS"));
    auto *totals = new QWidget(channel);
    auto *h = new QHBoxLayout(totals);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(3);
    h->addWidget(Caption(totals, tr("(Current"), 136, "Label1(10)"));
    h->addWidget(Caption(totals, QString(), 0, "Current"));
    h->addWidget(Caption(totals, QStringLiteral("/"), 0, "Label1(11)"));
    h->addWidget(Caption(totals, tr("Max"), 137, "Label1(12)"));
    h->addWidget(Caption(totals, QString(), 0, "Max"));
    h->addWidget(Caption(totals, QStringLiteral(")"), 0, "Label1(13)"));
    h->addStretch(1);
    Row(cg, nullptr, totals);
    Row(cg, Caption(channel, tr("Record Mode"), 134), Combo(channel, "Combo_RecordMode"));
    // The frame spans three columns of the next free row, across the caption and control columns.
    grid->addWidget(channel, grid->rowCount(), 0, 1, 3);
    grid->setRowStretch(grid->rowCount(), 1);
}
