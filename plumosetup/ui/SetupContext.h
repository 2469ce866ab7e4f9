#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>

class CSetupParser;
class DeviceInfoBlock;

// What every page shares, owned by the setup menu: the device block, the image copy with its
// modified flag, the editor's language, and the header picture, colours and font.
struct SetupContext {
    DeviceInfoBlock* deviceInfo = nullptr;
    CSetupParser* parser = nullptr;
    int* language = nullptr;
    QPixmap header;
    QColor background;
    QColor accent;
    QFont headerFont;
};
