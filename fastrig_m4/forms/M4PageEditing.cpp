/*
 * Connects the controls of the setup pages with the code that changes the settings. Signals are
 * routed by object name: record controls go to m_record, event controls to m_event, and the rest
 * to m_page, while text boxes are left to m_boxes. Where a choice alters what other controls
 * should show, the result is written back through m_surface. Some controls are also handled when
 * they lose the focus, through the event filter, until Stop is called. The pages must be built
 * before this object, because the constructor connects just the controls it finds then.
 */
#include "fastrig_m4/forms/M4PageEditing.h"

#include "fastrig_common/ScheduleGridModel.h"
#include "fastrig_common/forms/ScheduleSetup.h"
#include "fastrig_m4/M4Settings.h"
#include "fastrig_m4/dialogs/EmailAddressSetting.h"
#include "fastrig_m4/dialogs/M4TextBoxBinder.h"
#include "fastrig_m4/dialogs/MotionDetectionZoneForm.h"
#include "fastrig_m4/edit/M4AllChannelApply.h"
#include "fastrig_m4/forms/M4FrameRates.h"
#include "fastrig_m4/forms/M4Surface.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>

using Element = M4EventHandlers::Element;
using List = M4EventHandlers::List;

namespace {

QString nameOf(const char *n) { return QLatin1String(n); }

// "Combo_AuxPortActiveIn(1)" is entry 1 of the control array "Combo_AuxPortActiveIn".
std::pair<QString, int> arrayName(const QString &objectName)
{
    // A name without a number in brackets at its end is returned whole with index 0, so single
    // controls and array entries can be stored through the same call.
    static const QRegularExpression indexed(QStringLiteral("^(.*)\\((\\d+)\\)$"));
    const QRegularExpressionMatch m = indexed.match(objectName);
    return m.hasMatch() ? std::make_pair(m.captured(1), m.captured(2).toInt()) : std::make_pair(objectName, 0);
}

// Ties an option array to the list whose position tells which sensor or channel the options belong
// to. Both FTP trigger arrays share one list.
struct ElementArray
{
    const char *options;
    const char *list;
    Element element;
};
constexpr ElementArray kElements[] = {
    {"SensorType", "Combo_Sensor", Element::SensorType},
    {"AlarmSensor", "Combo_AlarmSensor", Element::AlarmSensor},
    {"AlarmMotion", "Combo_AlarmMotion", Element::AlarmMotion},
    {"FTPTrigger_Sensor", "Combo_FTPTrigger_Channel", Element::FtpTriggerSensor},
    {"FTPTrigger_Motion", "Combo_FTPTrigger_Channel", Element::FtpTriggerMotion},
};

// Returns nullptr for an option array that belongs to no list; callers use that as the test for
// whether a group is one of these.
const ElementArray *elementArray(const QString &options)
{
    for (const ElementArray &a : kElements)
        if (options == QLatin1String(a.options))
            return &a;
    return nullptr;
}

} // namespace

// Being a child of the page area, the object is deleted with it at the latest. The message hook is
// called without a test and must be set, unlike refreshCameraPage, showNetworkType and
// scheduleBlocked, which may be empty.
M4PageEditing::M4PageEditing(M4Settings &settings, M4Surface &surface, QWidget *pageArea, Hooks hooks)
    : QObject(pageArea), m_settings(settings), m_surface(surface), m_area(pageArea), m_hooks(std::move(hooks)),
      m_page(settings), m_event(settings)
{
    M4RecordHandlers::Lists lists;
    lists.fpsItems = [this](int entry, int resolution) {
        // The channel count and video type are read at each call, so a later change of the
        // settings is followed. The entry after the last channel stands for all channels: with 16
        // channels, entries 0 to 15 get the channel list and entry 16 the shorter one.
        return M4FrameRates::Items(m_settings.channels(), m_settings.videoType(), resolution,
                                   entry == m_settings.channels());
    };
    lists.budget = [this](int resolution) { return M4FrameRates::Budget(resolution, m_settings.videoType()); };
    m_record = std::make_unique<M4RecordHandlers>(
        settings, std::move(lists), [this](int id) { m_hooks.message(id); }, [this](int e) { OpenSchedule(e); });
    // The binder is given a function rather than a number, so it can ask for the camera channel
    // that is selected at that moment.
    m_boxes = new M4TextBoxBinder(
        settings, pageArea, [this] { return position("Combo_CameraSetup_Channel"); },
        [this](int id) { m_hooks.message(id); });
    // The connections come after m_record exists, since the slots they lead to use it without a
    // test.
    connectLists(pageArea);
    connectOptions(pageArea);
    connectSliders(pageArea);
    if (auto *b = pageArea->findChild<QPushButton *>(nameOf("cmdDetectionSetting")))
        connect(b, &QPushButton::clicked, this, &M4PageEditing::cmdDetectionSetting_Click);
    if (auto *b = pageArea->findChild<QPushButton *>(nameOf("cmd_EMailAddressSetting")))
        connect(b, &QPushButton::clicked, this, &M4PageEditing::cmd_EMailAddressSetting_Click);
}

M4PageEditing::~M4PageEditing() = default;

int M4PageEditing::position(const char *list) const { return m_surface.Position(nameOf(list)); }
int M4PageEditing::channels() const { return m_settings.channels(); }

void M4PageEditing::connectLists(QWidget *area)
{
    for (QComboBox *box : area->findChildren<QComboBox *>()) {
        const QString n = box->objectName();
        // The activated signal comes from a user's choice, not from setting the index in code, so
        // showing settings in a list does not store them again. The name is captured by value
        // because the lambda outlives the loop.
        connect(box, &QComboBox::activated, this, [this, n](int k) { listChosen(n, k); });
        // These two lists are also handled on leaving them, so their focus events are watched.
        if (n == QLatin1String("Combo_FPS") || n == QLatin1String("Combo_LoopThrough_Impedance"))
            box->installEventFilter(this);
    }
}

void M4PageEditing::connectOptions(QWidget *area)
{
    for (QButtonGroup *group : area->findChildren<QButtonGroup *>()) {
        const QString n = group->objectName();
        connect(group, &QButtonGroup::idClicked, this, [this, n](int i) { optionChosen(n, i); });
        // The focus goes to the single button and not to the group, so the filter is installed on
        // each button.
        if (elementArray(n))
            for (QAbstractButton *b : group->buttons())
                b->installEventFilter(this);
    }
}

void M4PageEditing::connectSliders(QWidget *area)
{
    for (QSlider *slider : area->findChildren<QSlider *>()) {
        const QString n = slider->objectName();
        // Unlike activated and idClicked, valueChanged is also emitted when code sets a new value,
        // unless signals are blocked. The channel list must therefore already stand at the channel
        // the value belongs to; its position is read when the signal arrives.
        connect(slider, &QSlider::valueChanged, this, [this, n](int v) {
            if (n == QLatin1String("Slider_Sensitivity"))
                m_event.MoveSensitivity(position("Combo_MotionChannel"), v);
            else
                m_page.Store(n, 0, v, {position("Combo_CameraSetup_Channel")});
        });
    }
}

// Routes a list choice by name. The plain event lists are looked up first, then the lists with an
// effect of their own, and what remains is stored by name.
void M4PageEditing::listChosen(const QString &n, int k)
{
    static const QHash<QString, List> eventLists = {
        {nameOf("Combo_RelayTime"), List::RelayTime},
        {nameOf("Combo_PostAlarmRecord"), List::PostAlarmRecord},
        {nameOf("Combo_FTPImage"), List::FtpImage},
        {nameOf("Combo_EmailSend"), List::EmailSend},
        {nameOf("Combo_ProhibitionStart"), List::ProhibitionStart},
        {nameOf("Combo_ProhibitionEnd"), List::ProhibitionEnd},
    };
    if (const auto it = eventLists.constFind(n); it != eventLists.cend()) {
        m_event.ChooseList(*it, k);
    } else if (n == QLatin1String("Combo_CameraSetup_Channel")) {
        // Choosing a camera channel stores nothing; it asks for the page to be filled with that
        // channel's values.
        if (m_hooks.refreshCameraPage)
            m_hooks.refreshCameraPage();
    } else if (n == QLatin1String("Combo_RecordChannel")) {
        m_record->ChooseEntry(k);
        showRecordView();
    } else if (n == QLatin1String("Combo_Quality")) {
        m_record->ChooseQuality(k);
    } else if (n == QLatin1String("Combo_FPS")) {
        // A frame rate is taken through the budget check, and the record view is shown again
        // afterwards because the check decides what the controls should display.
        m_record->CheckFrameRateBudget(k);
        showRecordView();
    } else if (n == QLatin1String("Combo_RecordMode")) {
        m_record->ChooseMode(k);
    } else if (n == QLatin1String("Combo_NetworkType")) {
        // The setting is changed before the hook runs, so the hook already finds the new type in
        // it.
        m_page.ChooseNetworkType(k);
        if (m_hooks.showNetworkType)
            m_hooks.showNetworkType(k);
    } else if (n == QLatin1String("Combo_Language")) {
        // The language is passed on by the text of the item, so the order of the list does not
        // matter.
        m_page.ChooseLanguage(m_surface.ItemText(n, k));
    } else if (n == QLatin1String("Combo_LoopThrough_Channel")) {
        // The handler returns the impedance position for the chosen channel, which is then
        // selected in the neighbouring list.
        m_surface.Select(nameOf("Combo_LoopThrough_Impedance"), m_page.ChooseLoopThroughChannel(k));
    } else if (n == QLatin1String("Combo_LoopThrough_Impedance")) {
        m_page.ChooseLoopThroughImpedance(position("Combo_LoopThrough_Channel"), k);
    } else if (n == QLatin1String("Combo_Sensor")) {
        showSensor(k);
    } else if (n == QLatin1String("Combo_AlarmSensor")) {
        m_surface.SetOption(nameOf("AlarmSensor"), m_event.ChooseAlarmSensor(k));
    } else if (n == QLatin1String("Combo_AlarmMotion")) {
        m_surface.SetOption(nameOf("AlarmMotion"), m_event.ChooseAlarmMotion(k));
    } else if (n == QLatin1String("Combo_FTPTrigger_Channel")) {
        const auto [sensor, motion] = m_event.ChooseFtpTriggerChannel(k);
        m_surface.SetOption(nameOf("FTPTrigger_Sensor"), sensor);
        m_surface.SetOption(nameOf("FTPTrigger_Motion"), motion);
    } else if (n == QLatin1String("Combo_ChannelLink")) {
        m_event.ChooseChannelLink(position("Combo_Sensor"), k);
    } else if (n == QLatin1String("Combo_MotionChannel")) {
        m_surface.SetSlider(nameOf("Slider_Sensitivity"), m_event.ChooseMotionChannel(k));
    } else {
        // For "Combo_AuxPortActiveIn(1)" and item 3 this stores 3 for entry 1 of
        // "Combo_AuxPortActiveIn". The camera channel is passed along whatever the list is, so
        // Store has it for settings kept per channel.
        const auto [array, index] = arrayName(n);
        m_page.Store(array, index, k, {position("Combo_CameraSetup_Channel")});
    }
}

void M4PageEditing::showSensor(int p)
{
    const M4EventHandlers::SensorView v = m_event.ChooseSensor(p);
    m_surface.SetOption(nameOf("SensorType"), v.sensorType);
    // A negative link means there is none to select; the list keeps its position.
    if (v.channelLink >= 0)
        m_surface.Select(nameOf("Combo_ChannelLink"), v.channelLink);
    m_surface.SetVisible(nameOf("Label2(44)"), v.linkVisible);
    m_surface.SetVisible(nameOf("Combo_ChannelLink"), v.linkVisible);
}

void M4PageEditing::optionChosen(const QString &n, int i)
{
    // The options alone do not say which sensor or channel is meant, so the position of the
    // partner list is passed with the chosen button.
    if (const ElementArray *a = elementArray(n)) {
        m_event.ChooseElement(a->element, position(a->list), i);
    } else if (n == QLatin1String("Prohibition")) {
        m_event.ChooseOption(M4EventHandlers::Option::Prohibition, i);
    } else if (n == QLatin1String("Authentication")) {
        m_event.ChooseOption(M4EventHandlers::Option::Authentication, i);
    } else if (n == QLatin1String("Resolution")) {
        // The resolution affects the rate list and the budget, so the whole record view is shown
        // again.
        m_record->ChooseResolution(i);
        showRecordView();
    } else {
        m_page.Store(n, 0, i, {position("Combo_CameraSetup_Channel")});
    }
}

void M4PageEditing::leftControl(QObject *control)
{
    const QString n = control->objectName();
    if (n == QLatin1String("Combo_FPS")) {
        CheckFrameRateBudget();
        return;
    }
    if (n == QLatin1String("Combo_LoopThrough_Impedance")) {
        // Both positions are read as they stand on leaving, so the impedance is handled for the
        // channel selected at that moment.
        m_page.LeaveLoopThroughImpedance(position("Combo_LoopThrough_Channel"),
                                         position("Combo_LoopThrough_Impedance"));
        return;
    }
    auto *button = qobject_cast<QAbstractButton *>(control);
    QButtonGroup *group = button ? button->group() : nullptr;
    // A button without a group, or in a group without a partner list, is ignored. checkedId is -1
    // when no button of the group is checked.
    if (const ElementArray *a = group ? elementArray(group->objectName()) : nullptr)
        m_event.LeaveElement(a->element, position(a->list), group->checkedId());
}

bool M4PageEditing::eventFilter(QObject *watched, QEvent *event)
{
    // After Stop, focus changes no longer reach the settings, while the events themselves still go
    // through.
    if (event->type() == QEvent::FocusOut && !m_stopped) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // A message box or a menu taking the focus is no leaving of the control, nor is the window going away.
        auto *widget = qobject_cast<QWidget *>(watched);
        // The visibility test keeps a focus loss caused by hiding or closing the window from being
        // handled as the user's leaving.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && widget
            && widget->window()->isVisible())
            leftControl(watched);
    }
    // The event is passed on rather than consumed, so the control still does its own focus
    // handling.
    return QObject::eventFilter(watched, event);
}

// Ends the handling of focus loss here and in the text boxes. The signal connections remain, and
// no method here clears the flag again.
void M4PageEditing::Stop()
{
    m_stopped = true;
    m_boxes->Stop();
}

void M4PageEditing::showRecordView()
{
    const M4RecordHandlers::View &v = m_record->view();
    const QString fps = nameOf("Combo_FPS");
    QStringList shown;
    for (int i = 0; i < m_surface.Count(fps); ++i)
        shown << m_surface.ItemText(fps, i);
    // The rate list is refilled only when its texts differ, as after a change of resolution or
    // between a single channel and all channels.
    if (shown != v.fpsItems)
        m_surface.SetItems(fps, v.fpsItems);
    // The selection must follow the refill, because v.fps is an index into the new items.
    m_surface.Select(fps, v.fps);
    m_surface.Select(nameOf("Combo_Quality"), v.quality);
    m_surface.Select(nameOf("Combo_RecordMode"), v.mode);
    m_surface.SetText(nameOf("Current"), v.current);
    m_surface.SetText(nameOf("Max"), v.max);
}

// Runs the budget check on the rate now selected and shows the outcome even when the check fails,
// so the controls match the handler's view before the result is returned.
bool M4PageEditing::CheckFrameRateBudget()
{
    const bool ok = m_record->CheckFrameRateBudget(position("Combo_FPS"));
    showRecordView();
    return ok;
}

void M4PageEditing::ShowRecordEntry()
{
    // The block covers just the ChooseEntry call below and is lifted right after it, so a later
    // choice by the user runs unblocked. Without the hook, nothing is blocked.
    m_record->SetScheduleBlocked(m_hooks.scheduleBlocked && m_hooks.scheduleBlocked());
    m_record->ChooseEntry(position("Combo_RecordChannel"));
    m_record->SetScheduleBlocked(false);
    showRecordView();
}

// Commits the pending input of the page the user is on and returns whether that succeeded. Page 1
// checks the frame-rate budget instead of text boxes, and a page number without a case has nothing
// to commit and returns true.
bool M4PageEditing::CtrlValueCommit(int visiblePage)
{
    switch (visiblePage) {
    case 0: return m_boxes->CommitPage(M4TextBoxes::Page::Camera);
    case 1: return CheckFrameRateBudget();
    case 2: return m_boxes->CommitPage(M4TextBoxes::Page::Event);
    case 5: return m_boxes->CommitPage(M4TextBoxes::Page::Network);
    case 6: return m_boxes->CommitPage(M4TextBoxes::Page::System);
    default: return true;
    }
}

void M4PageEditing::ApplyAllChannelSetting()
{
    // The list positions are collected first, so Apply works from one set of selected entries and
    // needs no access to the controls.
    M4AllChannelApply::Positions at;
    at.loopThrough = position("Combo_LoopThrough_Channel");
    at.record = position("Combo_RecordChannel");
    at.sensor = position("Combo_Sensor");
    at.alarmSensor = position("Combo_AlarmSensor");
    at.alarmMotion = position("Combo_AlarmMotion");
    at.ftpTrigger = position("Combo_FTPTrigger_Channel");
    // The budget check is handed over as a function, because Apply decides when to run it; its
    // result is dropped here.
    M4AllChannelApply::Apply(m_settings, at, [this] { CheckFrameRateBudget(); });
}

void M4PageEditing::OpenSchedule(int entry)
{
    M4RecordRecord &rec = m_settings.record();
    // An entry equal to the channel count is accepted, because the record holds one more entry for
    // all channels: with 8 channels, 0 to 8 are valid.
    if (entry < 0 || entry > rec.channels())
        return;
    // The offset of the entry plus that of the schedule within it gives the place in the record
    // that the dialog edits.
    const int at = rec.EntryAt(entry) + M4RecordRecord::Schedule;
    ScheduleSetup::Options o;
    o.launchFlag = m_hooks.launchFlag;
    o.languageId = m_hooks.languageId;
    o.languageLoaded = m_hooks.languageLoaded;
    ScheduleSetup::Edit(rec, at, ScheduleGridModel::M4Modes(), o, m_area, m_hooks.runDialog);
}

void M4PageEditing::cmdDetectionSetting_Click()
{
    const int channel = position("Combo_MotionChannel");
    // Here a position equal to the channel count is turned away, unlike in OpenSchedule, and so is
    // the negative position of a list with nothing selected.
    if (channel < 0 || channel >= channels())
        return;
    // The dialog lives on the stack, so runDialog must not return before the dialog is finished.
    // It is given the event record of the settings to work on.
    MotionDetectionZoneForm dialog(m_settings.event(), channel, m_hooks.launchFlag, m_hooks.languageId,
                                   m_hooks.languageLoaded, m_area);
    m_hooks.runDialog(dialog);
}

void M4PageEditing::cmd_EMailAddressSetting_Click()
{
    // No channel is passed, because the addresses do not depend on a list position. The dialog
    // ends with this method, as the one above does.
    EmailAddressSetting dialog(m_settings.event(), m_hooks.launchFlag, m_hooks.languageId, m_hooks.languageLoaded,
                               m_area);
    m_hooks.runDialog(dialog);
}
