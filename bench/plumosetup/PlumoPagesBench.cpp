// Page refresh costs of the settings editor: reloading the network type sub-page (two port
// choosers of 65,536 numbers) and a language switch across every page, each beside building one
// 65,536-entry QStringList in the same run. Both should cost less than that one list.

#include "plumosetup/DeviceInfoBlock.h"
#include "plumosetup/pages/CDialogSetupNetwork.h"
#include "plumosetup/pages/CDialogSetupNetworkNetType.h"
#include "plumosetup/pages/SetupPages.h"
#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CDialogSetupMain.h"

#include <QApplication>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

QApplication& app()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

struct Editor {
    QWidget top;
    CDialogSetupMain* menu = new CDialogSetupMain;
    Editor()
    {
        SetupPages::Register();
        QByteArray login(48 + 512, '\0');
        login[8] = 16;
        DeviceInfoBlock info;
        info.fillFromLogin(login);
        menu->CopyDeviceInfo(info.bytes());
        top.resize(700, 460);
        menu->Create(&top);
        menu->setGeometry(10, 10, 680, 440);
        menu->SetSetupData(QByteArray(65536, '\0'));
        // Every page and sub-page that exists in a long session.
        for (int i = 0; i < CDialogSetupMain::kEntries; ++i) {
            menu->OpenPage(CDialogSetupMain::kFirstId + i);
            if (CDialogSetupBase* page = menu->Page(i))
                for (int row = 0; row < page->ItemCount(); ++row)
                    if (CControlButtonEx* b = page->RowButton(row)) {
                        b->click();
                        page->ShowItem(0);
                    }
        }
        menu->OpenPage(0);
    }
};

void BM_StringList65536(benchmark::State& state)
{
    for (auto _ : state) {
        QStringList list;
        list.reserve(65536);
        for (int i = 0; i < 65536; ++i)
            list.append(QString::number(i));
        benchmark::DoNotOptimize(list);
    }
}

void BM_NetTypeLoadValues(benchmark::State& state)
{
    app();
    Editor e;
    auto* area = static_cast<CDialogSetupNetwork*>(e.menu->Page(5));
    CDialogSetupBase* netType = area->SubPage(CDialogSetupBase::kFirstRowId);
    for (auto _ : state)
        netType->LoadValues();
}

void BM_LanguageSwitchAllPages(benchmark::State& state)
{
    app();
    Editor e;
    int language = 0;
    for (auto _ : state) {
        language = (language + 1) % 3;
        e.menu->SetLanguage(language);
    }
}

}

BENCHMARK(BM_StringList65536)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NetTypeLoadValues)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LanguageSwitchAllPages)->Unit(benchmark::kMicrosecond);
