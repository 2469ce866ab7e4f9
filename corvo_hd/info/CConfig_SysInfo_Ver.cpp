/*
 * Creates a label and a value cell for each of the eight facts in Row, hides five of the pairs and
 * moves the other three up into one block. RefreshFromModel still writes all eight texts, so a
 * hidden row holds current data and could be shown without touching the refresh. The enum Row ties
 * the parallel arrays together.
 */
#include "corvo_hd/info/CConfig_SysInfo_Ver.h"

#include "corvo_hd/info/InfoCells.h"
#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/PageBackground.h"

#include <QPainter>

namespace corvo {

namespace {

constexpr int VerX = 17, VerY = 20, VerW = 217, VerH = 25;

} // namespace

CConfig_SysInfo_Ver::CConfig_SysInfo_Ver(ConfigModel &model, QWidget *parent) : ConfigPage(model, parent)
{
    setObjectName(QStringLiteral("CConfig_SysInfo_Ver"));
    setFixedSize(470, 276);
    // Entries follow Row, not the numeric order of the ids: Format takes 4207, ahead of 4205 and
    // 4206. A new row needs its entry at the same index here, in captions and in the texts of
    // RefreshFromModel.
    const int labelIds[Rows] = {4200, 4201, 4202, 4203, 4204, 4207, 4205, 4206};
    const char *captions[Rows] = {"DVR PROGRAM", "PRODUCT. DATE", "VIDEO CODEC", "VIDEO",
                                  "AUDIO",       "VIDEO FORMAT",  "HOST ID",     "MAC ADDRESS"};
    for (int r = 0; r < Rows; ++r) {
        const QRect cell(VerX, VerY + VerH * r, VerW, VerH);
        label[size_t(r)] = InfoCells::Label(this, labelIds[r], tr(captions[r]), cell, true);
        value[size_t(r)] = InfoCells::Value(this, 4319 + r, cell.translated(VerW, 0), InfoCells::BrownFace, true);
    }
    // The recorder's other facts are kept but not shown; the three shown ones close up.
    for (const Row r : {ProductDate, Codec, Video, Audio, HostId}) {
        label[r]->hide();
        value[r]->hide();
    }
    const Row shown[3] = {Program, Format, Mac};
    for (int k = 0; k < 3; ++k) {
        // Closes the gaps left by the hidden rows: MAC ADDRESS was created at y 20 + 25 * 7 = 195
        // and moves to 20 + 25 * 2 = 70.
        label[shown[k]]->move(VerX, VerY + VerH * k);
        value[shown[k]]->move(VerX + VerW, VerY + VerH * k);
    }
    label[Program]->SetCorners(1, 0, 0, 0, 0);
    label[Mac]->SetCorners(0, 1, 0, 0, 0);
    value[Program]->SetCorners(0, 0, 1, 0, 0);
    value[Mac]->SetCorners(0, 0, 0, 1, 0);
}

void CConfig_SysInfo_Ver::RefreshFromModel()
{
    const ConfigModel &m = model();
    const QString texts[Rows] = {m.sysinfo.version,     m.sysinfo.productdate, QStringLiteral("-"),
                                 m.videoChannelsText,   m.audioChannelsText,   m.videoStandardText,
                                 m.sysinfo.hostId,      m.sysinfo.macAddress};
    for (int r = 0; r < Rows; ++r)
        value[size_t(r)]->setText(texts[r]);
    update();
}

void CConfig_SysInfo_Ver::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PageBackground::Paint(p, this, 4078);
}

} // namespace corvo
