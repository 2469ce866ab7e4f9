/*
 * Lists for each camera whether its sound is recorded, one screenful of rows at a time. The
 * constructor places the headers, the row cells and the scroll bar; RefreshFromModel then goes
 * back to the first channel, and FillRows writes the numbers and states for whatever channel comes
 * first. The page only reads the model.
 */
#include "corvo_hd/info/CConfig_SysInfo_Audio.h"

#include "corvo_hd/info/InfoCells.h"
#include "corvo_hd/info/InfoTexts.h"
#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/ColorRef.h"
#include "corvo_hd/widgets/PageBackground.h"

#include <QPainter>

namespace corvo {

namespace {

constexpr int AudioX = 20, AudioY = 60, AudioCamW = 217, AudioStateW = 196, AudioH = 25;

} // namespace

CConfig_SysInfo_Audio::CConfig_SysInfo_Audio(ConfigModel &model, QWidget *parent) : ConfigPage(model, parent)
{
    setObjectName(QStringLiteral("CConfig_SysInfo_Audio"));
    setFixedSize(470, 276);
    CImageButton *camHeader = InfoCells::Label(this, 4200, tr("CAMERA"), QRect(AudioX, AudioY, AudioCamW, AudioH));
    CImageButton *recHeader =
        InfoCells::Label(this, 4201, tr("RECORD"), QRect(AudioX + AudioCamW, AudioY, AudioStateW, AudioH));
    camHeader->SetCorners(1, 0, 0, 0, 0);
    recHeader->SetCorners(0, 0, 1, 0, 0);
    for (int k = 0; k < ChannelPager::Rows; ++k) {
        // The added 1 leaves the top line to the headers: the first camera row starts at 60 + 25 =
        // 85.
        const int y = AudioY + AudioH * (k + 1);
        camera[size_t(k)] = InfoCells::Label(this, 1019 + k, QString(), QRect(AudioX, y, AudioCamW, AudioH));
        state[size_t(k)] =
            InfoCells::Value(this, 4241 + k, QRect(AudioX + AudioCamW, y, AudioStateW, AudioH), InfoCells::GreyFace);
    }
    camera[ChannelPager::Rows - 1]->SetCorners(0, 1, 0, 0, 0);
    // Sits 4 pixels right of the grid and is five lines high, the header line included.
    makeChannelBar(QRect(AudioX + AudioCamW + AudioStateW + 4, AudioY, 17, AudioH * 5));
}

void CConfig_SysInfo_Audio::RefreshFromModel()
{
    resetChannels();
    FillRows(0);
}

void CConfig_SysInfo_Audio::FillRows(int first)
{
    for (int k = 0; k < ChannelPager::Rows; ++k) {
        const int c = first + k;
        camera[size_t(k)]->setText(QString::number(c + 1));
        // first is used as given, without clamping, so this check keeps the index inside
        // audioOnOff. Rows count channels from 0 and show them from 1.
        if (c >= 0 && c < ConfigModel::Channels)
            state[size_t(k)]->setText(InfoTexts::OffOn(model().sysinfo.audioOnOff[size_t(c)]));
    }
    update();
}

void CConfig_SysInfo_Audio::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PageBackground::Paint(p, this, 4078);
    // A QRect made from two points includes both corners, so the backing is 414 by 126 pixels, one
    // more each way than the 413 by 125 of the cells.
    p.fillRect(QRect(QPoint(AudioX, AudioY), QPoint(AudioX + AudioCamW + AudioStateW, AudioY + AudioH * 5)),
               ColorRef(0x321c04));
}

} // namespace corvo
