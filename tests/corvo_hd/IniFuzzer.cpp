#include "corvo_hd/panel/ConfigIni.h"
#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/panel/IniFile.h"

#include <cstddef>
#include <cstdint>

namespace {

void readAll(corvo::ConfigModel &m, const corvo::IniFile &ini)
{
    corvo::ReadSystemInfo(m, ini);
    corvo::ReadSystemSections(m, ini);
    corvo::ReadCameraSections(m, ini);
    corvo::ReadEventSections(m, ini);
    corvo::ReadRecordSections(m, ini);
    corvo::ReadNetworkSections(m, ini);
    corvo::ReadPlaybackSection(m, ini);
    corvo::ReadMonitorSection(m, ini);
}

void writeAll(corvo::ConfigModel &m, corvo::IniFile &ini)
{
    corvo::WriteSystemSections(m, ini);
    corvo::WriteCameraSections(m, ini);
    corvo::WriteEventSections(m, ini);
    corvo::WriteRecordSections(m, ini);
    corvo::WriteNetworkSections(m, ini);
    corvo::WritePlaybackSection(m, ini);
    corvo::WriteMonitorSection(m, ini);
}

} // namespace

// Any configuration text goes through the engine and every section reader and writer: nothing may crash
// or read past the model, and what one pass wrote must come back unchanged from a second pass.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    corvo::IniFile ini;
    ini.setText(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    corvo::ConfigModel model;
    model.modelCode = size > 0 ? data[0] % 8 : 1;
    model.cpuTypeSwap = size > 1 ? data[1] & 1 : 0;
    readAll(model, ini);
    writeAll(model, ini);
    const QByteArray once = ini.text();

    corvo::ConfigModel again;
    again.modelCode = model.modelCode;
    again.cpuTypeSwap = model.cpuTypeSwap;
    readAll(again, ini);
    writeAll(again, ini);
    if (ini.text() != once)
        __builtin_trap();
    return 0;
}
