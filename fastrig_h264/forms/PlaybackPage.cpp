/*
 * Builds the playback and display pages and connects their controls to one shared logic object. A
 * user's choice goes to the logic, which stores it, and ShowView copies the logic's view back into
 * the widgets. The connected signals come from user action and not from setting an index in code,
 * so showing a view does not store it again. FillLists has to run before ShowView, because a combo
 * box without items has nothing to select.
 */
#include "fastrig_h264/forms/PlaybackPage.h"

#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/FormWindow.h"
#include "fastrig_h264/forms/H264Lists.h"
#include "fastrig_common/forms/PageControls.h"
#include "fastrig_h264/forms/PlaybackDisplayLogic.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>

using namespace PageControls;

PlaybackPage::PlaybackPage(PlaybackDisplayLogic &logic, QWidget *parent)
    : QGroupBox(tr("Playback Setup"), parent), m_logic(logic)
{
    setObjectName(QStringLiteral("PlayBackSetup"));
    FormLanguage::SetTag(this, 104);
    auto *grid = new QGridLayout(this);
    grid->addWidget(Label(this, tr("Channel"), 110, "PlayBackSetupLabel(0)"), 0, 0);
    m_channel = Combo(this, "Combo_Playback_Channel");
    grid->addWidget(m_channel, 0, 1);
    grid->addWidget(Label(this, tr("Starting Point"), 175, "PlayBackSetupLabel(1)"), 1, 0);
    m_start = Combo(this, "Combo_StartPoint");
    grid->addWidget(m_start, 1, 1);
    m_audioLabel = Label(this, tr("Audio"), 132, "PlaybackAudioLabel");
    grid->addWidget(m_audioLabel, 2, 0);
    // Options hands back the button group and, through the last argument, the frame around the
    // buttons. The frame is kept so that ShowView can hide the whole pair at once.
    m_audio = Options(this, "PlaybackAudio", {"OFF", "ON"}, &m_audioFrame);
    m_audioFrame->setObjectName(QStringLiteral("PlaybackAudioOptFrame"));
    grid->addWidget(m_audioFrame, 2, 1);
    grid->setRowStretch(3, 1);
    // A channel choice also changes the audio row and the page height, so the view is shown again.
    // The other two controls change nothing but their own value.
    connect(m_channel, &QComboBox::activated, this, [this](int k) {
        m_logic.ChoosePlaybackChannel(k);
        ShowView();
    });
    connect(m_start, &QComboBox::activated, this, [this](int k) { m_logic.ChooseStartPoint(k); });
    connect(m_audio, &QButtonGroup::idClicked, this, [this](int i) { m_logic.ChooseAudio(i); });
}

void PlaybackPage::FillLists(const H264Lists &lists)
{
    SetItems(m_channel, lists.channelsAll);
    SetItems(m_start, lists.startPoints);
}

void PlaybackPage::ShowView()
{
    const PlaybackDisplayLogic::View &v = m_logic.view();
    Show(m_channel, v.playbackChannel);
    Show(m_start, v.startPoint);
    Show(m_audio, v.audio);
    m_audioFrame->setVisible(v.audioVisible);
    m_audioLabel->setVisible(v.audioVisible);
    // The view gives the height in twips, so it is converted before use; the width stays as it is.
    resize(width(), FormWindow::Twips(v.pageHeight));
}

DisplayPage::DisplayPage(PlaybackDisplayLogic &logic, QWidget *parent)
    : QGroupBox(tr("Display Setup"), parent), m_logic(logic)
{
    setObjectName(QStringLiteral("DisplaySetup"));
    FormLanguage::SetTag(this, 105);
    auto *grid = new QGridLayout(this);
    struct Row { const char *name; const char *label; int textId; };
    // The row position is also the field number passed to ChooseDisplay and the index into the
    // view's display array. Moving a row would store its choice in another field, and the VGA row
    // has to stay at index 4.
    const Row rows[] = {
        {"Display_CameraName", QT_TR_NOOP("Camera Name"), 111}, {"Display_TimeDate", QT_TR_NOOP("Time/Date"), 176},
        {"DisplayHDD", QT_TR_NOOP("HDD Status"), 177},          {"Display_Borders", QT_TR_NOOP("Borders"), 178},
        {"Combo_VGA", QT_TR_NOOP("VGA Setting"), 226},          {"Display_RecIcon", QT_TR_NOOP("REC Icon"), 308},
        {"Display_MotionIcon", QT_TR_NOOP("Motion Icon"), 330},
    };
    for (int f = 0; f < 7; ++f) {
        grid->addWidget(Label(this, tr(rows[f].label), rows[f].textId), f, 0);
        if (f == PlaybackDisplayLogic::Vga) {
            m_vga = Combo(this, "Combo_VGA");
            grid->addWidget(m_vga, f, 1);
            connect(m_vga, &QComboBox::activated, this, [this](int k) { m_logic.ChooseDisplay(4, k); });
            // The VGA row has no button group, so m_options[4] stays null and loops over the
            // options must skip it.
            continue;
        }
        QWidget *frame = nullptr;
        const QStringList captions = f == 5 ? QStringList {tr("RED Only"), QStringLiteral("R / G / Y")}
                                            : QStringList {"OFF", "ON"};
        m_options[f] = Options(this, rows[f].name, captions, &frame);
        // Row 5 chooses between two icon styles instead of OFF and ON, so its buttons get language
        // tags of their own.
        if (f == 5) {
            FormLanguage::SetTag(m_options[f]->button(0), 309);
            FormLanguage::SetTag(m_options[f]->button(1), 310);
        }
        grid->addWidget(frame, f, 1);
        // The row number is captured by value because the loop variable is gone by the time a
        // button is clicked.
        connect(m_options[f], &QButtonGroup::idClicked, this, [this, f](int i) { m_logic.ChooseDisplay(f, i); });
    }
    grid->setRowStretch(7, 1);
}

void DisplayPage::FillLists(const H264Lists &lists) { SetItems(m_vga, lists.vgas); }

void DisplayPage::ShowView()
{
    const PlaybackDisplayLogic::View &v = m_logic.view();
    for (int f = 0; f < 7; ++f) {
        if (f == PlaybackDisplayLogic::Vga)
            Show(m_vga, v.display[f]);
        else
            Show(m_options[f], v.display[f]);
    }
}

QWidget *DisplayPage::CameraNameOption() const
{
    // No button is checked while the view still holds -1 for this field; the first button then
    // stands in, so the caller gets a widget that can take the focus.
    QAbstractButton *b = m_options[0]->checkedButton();
    return b ? b : m_options[0]->button(0);
}
