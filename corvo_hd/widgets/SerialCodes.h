#pragma once

#include <QString>
#include <QStringList>

namespace corvo {

// The four line settings of a serial port as the recorder stores them. The code set depends on the
// recorder's CPU type; a code outside it is shown as the usual default but never replaced unless edited.
struct SerialCodes
{
    enum Field { Baud, DataBits, Parity, StopBits };
    int baud = 0, dataBits = 0, parity = 0, stopBits = 0;

    int &operator[](Field f);
    int operator[](Field f) const;
    bool operator==(const SerialCodes &) const = default;

    // The entries of a field's list ("2400" … "57600", "5" … "8", "NO"/"EVEN"/"ODD", "1"/"2").
    static QStringList Entries(Field f);
    // The list entry of a code, or the field's default entry ("4800", "8", "NO", "1") for an unknown code.
    static QString EntryOf(Field f, int code, int cpuTypeSwap);
    // The code of an entry; -1 when the entry is none of the field's.
    static int CodeOf(Field f, const QString &entry, int cpuTypeSwap);

    // "9600-8N1": baud, data bits, parity letter, stop bits.
    QString Text(int cpuTypeSwap) const;
    // The codes a port text stands for. A part of the text that still reads as `stored` shows it keeps the
    // stored code, so an unknown code survives a round through its caption.
    static SerialCodes Parse(const QString &text, const SerialCodes &stored, int cpuTypeSwap);
};

} // namespace corvo
