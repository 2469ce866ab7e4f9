#pragma once

// A setup menu with the program's pages over an image fixture whose every byte is known, so a test
// sees exactly which bytes an action changed.
#include "plumosetup/DeviceInfoBlock.h"
#include "plumosetup/pages/SetupPages.h"
#include "plumosetup/ui/CDialogSetupMain.h"
#include "plumosetup/ui/SetupMessages.h"

#include <QApplication>

#include <map>

namespace PageFixture {

inline QApplication& app()
{
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

inline QByteArray fixture()
{
    QByteArray image(65536, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char((i * 7 + 3) & 0x7F); // every byte known, so any stray write shows
    image[13] = 0;
    return image;
}

struct AppFirst {
    AppFirst() { app(); }
};

// The main dialog's seat: it answers a language change as the main dialog does.
class Top : public QWidget
{
public:
    CDialogSetupMain* menu = nullptr;
    bool event(QEvent* e) override
    {
        if (SetupMessageEvent::isSetupMessage(e)) {
            auto* m = static_cast<SetupMessageEvent*>(e);
            if (m->message() == SetupMsg::WM_SETUP_NOTIFY && m->code() == SetupMsg::NOTIFY_LANGUAGE && menu)
                menu->SetLanguage(m->lParam());
            return true;
        }
        return QWidget::event(e);
    }
};

struct Editor {
    AppFirst appFirst;
    Top top;
    CDialogSetupMain* menu = new CDialogSetupMain;

    explicit Editor(int channels = 8, int cameraClass = 4)
    {
        app();
        SetupPages::Register();
        QByteArray login(48 + 512, '\0');
        login[8] = char(channels);
        DeviceInfoBlock info;
        info.fillFromLogin(login);
        QByteArray status(96, '\0');
        for (int i = 0; i < 16; ++i)
            status[32 + i] = char(cameraClass);
        info.fillFromStatus(status);
        menu->CopyDeviceInfo(info.bytes());
        top.resize(700, 460);
        menu->Create(&top);
        top.menu = menu;
        menu->setGeometry(10, 10, 680, 440);
        menu->SetLanguage(0);
        menu->SetSetupData(fixture());
        top.show();
    }
    ~Editor() { CDialogSetupMain::SetPageFactory({}); }
    template <class Page>
    Page* open(int index)
    {
        menu->OpenPage(CDialogSetupMain::kFirstId + index);
        return static_cast<Page*>(menu->Page(index));
    }
    // The bytes that differ from the fixture.
    std::map<int, int> changes() const
    {
        std::map<int, int> out;
        const QByteArray before = fixture(), now = menu->Parser().Image();
        for (int i = 0; i < now.size(); ++i)
            if (before[i] != now[i])
                out[i] = quint8(now[i]);
        return out;
    }
};

}

