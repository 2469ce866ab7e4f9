// The media work's entry points that the live pages, the tab switch and lost connections call. Live audio,
// two-way talk, PTZ, snapshots and AVI recording fill them in; until then they keep the window consistent.
#include "client/app/MainWindow.h"
#include "client/tabs/MainWindowRight.h"
#include "client/screen/WidgetToolbar.h"

void MainWindow::StopLiveAudio()
{
    m_bLiveAudioOn = false;
}

void MainWindow::StopMicrophone() {}

void MainWindow::StopTabMedia()
{
    StopLiveAudio();
    // Talk is closed properly: the recorder is asked to close its channel and the talk bits are cleared.
    endTalk(0xFFFF);
}

void MainWindow::StopDeviceMedia(ushort) {}

void MainWindow::SendPTZCommand(int, int, int, int) {}

void MainWindow::ToggleTileAudio(int) {}

bool MainWindow::IsCameraRecording(ushort, int) const
{
    return false;
}

quint32 MainWindow::RecordedCameraMask(ushort) const
{
    return 0;
}
