#pragma once

#include "corvo_hd/panel/IniFile.h"

#include <QByteArray>
#include <QString>

#include <cstdio>

namespace corvo {

// Every section has one key list that its reader and writer walk in the same order; the walk is written
// once, over one of these two, so that the two can never disagree on a key, an order or a default.
inline QByteArray Key(const char *format, int a = 0, int b = 0)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return QByteArray(buffer);
}

struct IniRead
{
    static constexpr bool Reading = true;
    const IniFile &ini;

    void i(const char *section, const QByteArray &key, int &value, int defaultValue)
    {
        value = ini.readInt(section, key, defaultValue);
    }
    void t(const char *section, const QByteArray &key, QString &value, const QString &defaultValue = {})
    {
        value = ini.readText(section, key, defaultValue);
    }
    // A value stored in a converted form; the conversion is its own inverse.
    template <typename Conv> void ic(const char *section, const QByteArray &key, int &value, Conv conv)
    {
        value = conv(ini.readInt(section, key, 0));
    }
};

struct IniWrite
{
    static constexpr bool Reading = false;
    IniFile &ini;

    void i(const char *section, const QByteArray &key, int &value, int)
    {
        ini.writeInt(section, key, value);
    }
    void t(const char *section, const QByteArray &key, QString &value, const QString & = {})
    {
        ini.writeText(section, key, value);
    }
    template <typename Conv> void ic(const char *section, const QByteArray &key, int &value, Conv conv)
    {
        ini.writeInt(section, key, conv(value));
    }
};

} // namespace corvo
