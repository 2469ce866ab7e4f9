/*
 * Lets the user pick a frame rate and, unless mode is 1, a quality. The caller sets mode and the
 * values before opening; OnInitDialog selects the matching entries, and OnOK writes back what the
 * user picked. The touched flags separate a user's pick from a selection made by the code.
 */
#include "corvo_hd/widgets/CConfig_Rec.h"

#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/widgets/FrameRates.h"

#include <QComboBox>
#include <QLabel>

namespace corvo {

CConfig_Rec::CConfig_Rec(const ConfigModel &model, QWidget *parent)
    : PickerDialog(parent), m_videoFormat(model.general.videoFormat), m_quality(model)
{
    setWindowTitle(tr("RECORD"));
    setFixedSize(260, 110);
    m_fpsLabel = new QLabel(tr("FPS :"), this);
    m_qualityLabel = new QLabel(tr("QUALITY :"), this);
    m_fpsLabel->setGeometry(10, 14, 70, 24);
    m_qualityLabel->setGeometry(130, 14, 80, 24);
    fpsList = new QComboBox(this);
    qualityList = new QComboBox(this);
    fpsList->setObjectName(QStringLiteral("control4231"));
    qualityList->setObjectName(QStringLiteral("control4232"));
    fpsList->setGeometry(10, 40, 100, 24);
    qualityList->setGeometry(130, 40, 120, 24);
    for (int s = 0; s < QualityCodes::Slots; ++s)
        qualityList->addItem(QualityCodes::Name(s));
    // A value without an entry opens on no entry; it reads as unknown rather than as a choice.
    fpsList->setPlaceholderText(QStringLiteral("?"));
    qualityList->setPlaceholderText(QStringLiteral("?"));
    addOkCancel(tr("Ok"), tr("Cancel"));
    // activated fires for a user's pick, even of the entry already shown, and not for
    // setCurrentIndex.
    connect(fpsList, &QComboBox::activated, this, [this] { m_fpsTouched = true; });
    connect(qualityList, &QComboBox::activated, this, [this] { m_qualityTouched = true; });
}

void CConfig_Rec::OnInitDialog()
{
    setWindowTitle(title);
    fpsList->clear();
    fpsList->addItems(FrameRates::List(m_videoFormat));
    fpsList->setCurrentIndex(FrameRates::IndexOf(frameRate, m_videoFormat));
    qualityList->setCurrentIndex(m_quality.slotOf(quality));
    m_fpsTouched = m_qualityTouched = false;
    if (mode == 1) {
        m_fpsLabel->hide();
        m_qualityLabel->hide();
        qualityList->hide();
        setFixedSize(220, 140);
        // Measured from the constructor's layout, the list goes from x 10, y 40, width 100 to x
        // 20, y 5, width 160, into the space of the hidden labels.
        fpsList->setGeometry(fpsList->x() + 10, fpsList->y() - 35, fpsList->width() + 60, fpsList->height());
        // height() is already the new 140 here, so the buttons land at y = 106.
        for (QPushButton *b : findChildren<QPushButton *>())
            b->move(b->x() - 40, height() - 34);
    }
}

void CConfig_Rec::OnOK()
{
    if (m_fpsTouched)
        frameRate = FrameRates::Stored(fpsList->currentText());
    if (m_qualityTouched && qualityList->currentIndex() >= 0)
        quality = m_quality.code(qualityList->currentIndex());
}

} // namespace corvo
