#pragma once

#include "client/settings/DeviceGroupLists.h"
#include "client/settings/ListFilePrompts.h"
#include "client/settings/ListFileStore.h"

#include <QByteArray>

#include <functional>

namespace settings {

// DeviceInformation.xml: the device groups and their devices, passwords scrambled per device id.
class DeviceListFile
{
public:
    static inline const QString kFileName = QStringLiteral("DeviceInformation.xml");
    static constexpr int kVersion = 2;

    struct Options
    {
        ListFileStore store;
        std::function<quint32()> now; // seconds since 1970 for the records' time stamps; empty: the clock
    };

    enum class LoadResult { Loaded, Declined, Unsupported };

    explicit DeviceListFile(Options options);

    // Replaces the lists with the file's content (the caller has closed the devices' connections). Without
    // any group the "Default" group is added and the file written at once, unless the file exists but
    // could not be read or parsed: then it is left as it is and every save() of this object refuses, at
    // every start, until the operator repairs or removes it.
    LoadResult load(DeviceGroupLists &lists, const ListFilePrompts &prompts);
    bool save(const DeviceGroupLists &lists, const ListFilePrompts &prompts);
    QString errorString() const { return m_error; }
    // Whether the last load found the file unreadable, damaged or empty and left it aside: the lists then
    // hold a substitute, not the operator's devices.
    bool wasSetAside() const { return m_setAside; }

    static QByteArray render(const DeviceGroupLists &lists);
    // The text of one DeviceInfo element. The model type's template gives the model name, the auto-login
    // value and the name of the second port; a model type without template keeps its values all the same.
    static QByteArray deviceElement(const DEVICEINFO &device, bool scramble);

    // The command-line lookup: the text of the first group whose first DeviceName element holds the name,
    // with the passwords left out; empty when none matches.
    QByteArray groupTextForDeviceName(const QByteArray &name) const;

    static QString conversionQuestion();
    static QString unsupportedMessage();

private:
    Options m_options;
    QString m_error;
    bool m_leaveFileAlone = false;
    bool m_setAside = false;
};

// The element text of one device in the two-call form: first with a null buffer for the length, then with a
// zeroed buffer of at least length + 1 bytes, into which the bytes are copied without a terminating zero.
void MakeDeviceInfoElement(const DEVICEINFO *device, char *buffer, int *length, bool scramble);

} // namespace settings
