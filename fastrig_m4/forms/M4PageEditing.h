#pragma once

#include "fastrig_m4/edit/M4EventHandlers.h"
#include "fastrig_m4/edit/M4PageHandlers.h"
#include "fastrig_m4/edit/M4RecordHandlers.h"

#include <QObject>

#include <functional>
#include <memory>

class M4Settings;
class M4Surface;
class M4TextBoxBinder;
class QButtonGroup;
class QDialog;
class QWidget;

// Every list, option array, slider and text box of the M4 setup pages stores its value through the handlers the
// moment the user changes it, and the pages show what the handlers give back. The controls are found by their
// names under the page area; showing a value by program never runs a handler.
class M4PageEditing : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        std::function<void(int textId)> message;
        std::function<bool(QDialog &)> runDialog;
        // True while a read or a file open fills the pages: a shown SCHEDULE then opens no dialog.
        std::function<bool()> scheduleBlocked;
        std::function<void()> refreshCameraPage;
        std::function<void(int type)> showNetworkType;
        int launchFlag = 1;
        int languageId = 0;
        bool languageLoaded = false;
    };

    M4PageEditing(M4Settings &settings, M4Surface &surface, QWidget *pageArea, Hooks hooks);
    ~M4PageEditing() override;

    // The commit of the visible page (0 camera ... 6 system) before Save, Read and Write: false when a value is
    // refused (message shown, focus in its control).
    bool CtrlValueCommit(int visiblePage);
    void ApplyAllChannelSetting();
    bool CheckFrameRateBudget();
    // After the record page's refresh: the shown entry's rate list, budget test and mode, as choosing it would.
    void ShowRecordEntry();

    // The window is being taken down: leaving a control tests nothing any more.
    void Stop();

    void OpenSchedule(int entry);
    void cmdDetectionSetting_Click();
    void cmd_EMailAddressSetting_Click();

    M4TextBoxBinder &TextBoxes() { return *m_boxes; }
    M4RecordHandlers &Record() { return *m_record; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectLists(QWidget *area);
    void connectOptions(QWidget *area);
    void connectSliders(QWidget *area);
    void listChosen(const QString &name, int position);
    void optionChosen(const QString &name, int index);
    void leftControl(QObject *control);
    void showRecordView();
    void showSensor(int position);
    int position(const char *list) const;
    int channels() const;

    M4Settings &m_settings;
    M4Surface &m_surface;
    QWidget *m_area;
    Hooks m_hooks;
    M4PageHandlers m_page;
    M4EventHandlers m_event;
    std::unique_ptr<M4RecordHandlers> m_record;
    M4TextBoxBinder *m_boxes;
    bool m_stopped = false;
};
