/*
 * Lays out the record page and keeps its widgets in step with the record logic. Each control
 * passes its index to the logic, and choices that affect other controls are followed by ShowView,
 * which redraws the page from the logic's view. The rate lists come from that view because they
 * depend on the entry and resolution, while FillLists supplies the fixed lists once. An event
 * filter on the two rate lists repeats the budget check when the focus leaves them.
 */
#include "fastrig_h264/forms/RecordPage.h"

#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_h264/forms/H264Lists.h"
#include "fastrig_common/forms/PageControls.h"
#include "fastrig_h264/forms/RecordPageLogic.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

using namespace PageControls;

namespace {

// "(Current <total> / Max <budget>)" beside a rate list.
QWidget *totals(QWidget *parent, const char *current, const char *max, QLabel **currentLabel, QLabel **maxLabel)
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    // The fixed words carry language ids, while the two value labels start empty and are handed
    // back so that ShowView can fill them.
    h->addWidget(Label(w, QObject::tr("(Current"), 136));
    *currentLabel = Label(w, QString(), 0, current);
    h->addWidget(*currentLabel);
    h->addWidget(Label(w, QStringLiteral("/"), 0));
    h->addWidget(Label(w, QObject::tr("Max"), 137));
    *maxLabel = Label(w, QString(), 0, max);
    h->addWidget(*maxLabel);
    h->addWidget(Label(w, QStringLiteral(")"), 0));
    h->addStretch(1);
    return w;
}

} // namespace

RecordPage::RecordPage(RecordPageLogic &logic, QWidget *parent) : QGroupBox(tr("Record Setup"), parent), m_logic(logic)
{
    setObjectName(QStringLiteral("RecordSetup"));
    FormLanguage::SetTag(this, 102);
    auto *grid = new QGridLayout(this);
    // One variable serves all three option rows: each Options call overwrites it, so the frame
    // must go into the grid before the next call.
    QWidget *f = nullptr;
    grid->addWidget(Label(this, tr("Resolution"), 130), 0, 0);
    m_resolution = Options(this, "Resolution", {"720 x 240", "360 x 240", "720 x 480"}, &f);
    grid->addWidget(f, 0, 1);
    grid->addWidget(Label(this, tr("Audio Record"), 135), 1, 0);
    m_audio = Options(this, "Opt_AudioRecord", {"Off", "On"}, &f);
    grid->addWidget(f, 1, 1);
    grid->addWidget(Label(this, tr("Time Overlay"), 329), 2, 0);
    m_overlay = Options(this, "OptTimeOverlay", {"Off", "On"}, &f);
    grid->addWidget(f, 2, 1);

    auto *channel = new QGroupBox(tr("Channel"), this);
    channel->setObjectName(QStringLiteral("RecordSetupFrame(0)"));
    FormLanguage::SetTag(channel, 110);
    auto *cg = new QGridLayout(channel);
    m_channel = Combo(channel, "Combo_RecordChannel");
    cg->addWidget(m_channel, 0, 0, 1, 2);
    cg->addWidget(Label(channel, tr("Quality"), 131), 1, 0);
    m_quality = Combo(channel, "Combo_Quality");
    cg->addWidget(m_quality, 1, 1);
    cg->addWidget(Label(channel, tr("Frame Rate(FPS)"), 133), 2, 0);
    m_fps = Combo(channel, "Combo_FPS");
    cg->addWidget(m_fps, 2, 1);
    cg->addWidget(totals(channel, "Current", "Max", &m_current, &m_max), 2, 2);
    cg->addWidget(Label(channel, tr("Record Mode"), 134), 3, 0);
    m_mode = Combo(channel, "Combo_RecordMode");
    cg->addWidget(m_mode, 3, 1);
    m_eventFrame = new QGroupBox(channel);
    m_eventFrame->setObjectName(QStringLiteral("ContEventRecordSetup"));
    auto *eg = new QGridLayout(m_eventFrame);
    eg->addWidget(Label(m_eventFrame, tr("Quality"), 131), 0, 0);
    m_qualityEvent = Combo(m_eventFrame, "Combo_Quality_Event");
    eg->addWidget(m_qualityEvent, 0, 1);
    eg->addWidget(Label(m_eventFrame, tr("Frame Rate(FPS)"), 133), 1, 0);
    m_fpsEvent = Combo(m_eventFrame, "Combo_FPS_Event");
    eg->addWidget(m_fpsEvent, 1, 1);
    eg->addWidget(totals(m_eventFrame, "CurrentEvent", "MaxEvent", &m_currentEvent, &m_maxEvent), 1, 2);
    cg->addWidget(m_eventFrame, 4, 0, 1, 3);
    // The event group starts hidden and appears when the view asks for it, which happens in the
    // mode that has separate event rates.
    m_eventFrame->hide();
    grid->addWidget(channel, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);

    // A new resolution replaces both rate lists, their selections and the totals, so the whole
    // view is shown again.
    connect(m_resolution, &QButtonGroup::idClicked, this, [this](int r) {
        m_logic.ChooseResolution(r);
        ShowView();
    });
    connect(m_audio, &QButtonGroup::idClicked, this, [this](int i) { m_logic.ChooseAudio(i); });
    connect(m_overlay, &QButtonGroup::idClicked, this, [this](int i) { m_logic.ChooseTimeOverlay(i); });
    connect(m_channel, &QComboBox::activated, this, [this](int e) {
        m_logic.ChooseEntry(e);
        ShowView();
    });
    connect(m_quality, &QComboBox::activated, this, [this](int k) { m_logic.ChooseQuality(k); });
    connect(m_qualityEvent, &QComboBox::activated, this, [this](int k) { m_logic.ChooseQualityEvent(k); });
    // The check changes the total beside the list even when the rate is accepted, so the labels
    // must be refreshed either way.
    connect(m_fps, &QComboBox::activated, this, [this](int k) {
        m_logic.CheckRecordFrameRate(k);
        ShowView();
    });
    connect(m_fpsEvent, &QComboBox::activated, this, [this](int k) {
        m_logic.CheckEventFrameRate(k);
        ShowView();
    });
    // The mode decides whether the event group is visible, hence the redraw.
    connect(m_mode, &QComboBox::activated, this, [this](int m) {
        m_logic.ChooseMode(m);
        ShowView();
    });
    // Both lists share this filter, and eventFilter tells them apart by the watched pointer.
    m_fps->installEventFilter(this);
    m_fpsEvent->installEventFilter(this);
}

bool RecordPage::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving a rate list checks its total again; the message box that check may show takes the focus too, and
    // that must not check once more.
    if (event->type() == QEvent::FocusOut && !m_checking && isVisible()) {
        // The flag stays set through ShowView as well, so a focus change during the check or the
        // redraw cannot start a second check.
        m_checking = true;
        if (watched == m_fps)
            m_logic.CheckRecordFrameRate();
        else if (watched == m_fpsEvent)
            m_logic.CheckEventFrameRate();
        ShowView();
        m_checking = false;
    }
    // The event is passed on and not swallowed, so the combo box still does its own focus
    // handling.
    return QGroupBox::eventFilter(watched, event);
}

void RecordPage::FillLists(const H264Lists &lists)
{
    // These texts replace the captions given in the constructor. A list with fewer than three
    // entries gives an empty caption, since value() does not fail on a missing index.
    for (int i = 0; i < 3; ++i)
        m_resolution->button(i)->setText(lists.resolutions.value(i));
    SetItems(m_channel, lists.channelsAll);
    SetItems(m_quality, lists.qualities);
    SetItems(m_qualityEvent, lists.qualities);
    SetItems(m_mode, lists.recordModes);
}

void RecordPage::ShowView()
{
    const RecordPageLogic::View &v = m_logic.view();
    Show(m_resolution, v.resolution);
    Show(m_audio, v.audio);
    Show(m_overlay, v.timeOverlay);
    Show(m_channel, v.entry);
    Show(m_quality, v.quality);
    Show(m_qualityEvent, v.qualityEvent);
    // The items go in before the selection: refilling a combo box drops its current index, so Show
    // has to come after SetItems.
    SetItems(m_fps, v.fpsItems);
    SetItems(m_fpsEvent, v.fpsEventItems);
    Show(m_fps, v.fps);
    Show(m_fpsEvent, v.fpsEvent);
    Show(m_mode, v.mode);
    m_current->setText(v.current);
    m_max->setText(v.max);
    m_currentEvent->setText(v.currentEvent);
    m_maxEvent->setText(v.maxEvent);
    // Visibility follows the logic's mode handling, so the page needs no knowledge of the mode
    // numbers.
    m_eventFrame->setVisible(v.eventFrameVisible);
}
