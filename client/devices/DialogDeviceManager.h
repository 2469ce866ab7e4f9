#pragma once

#include <QDialog>

// The device and group manager. This first version is only the dialog the main window creates and listens to;
// its lists and editors come with the device manager work.
class DialogDeviceManager : public QDialog
{
    Q_OBJECT

public:
    explicit DialogDeviceManager(QWidget *parent = nullptr);

signals:
    void sig_DeviceManager_Apply();
};
