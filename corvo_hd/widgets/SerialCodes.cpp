/*
 * Translates the four line settings between recorder codes, list entries and a short port text.
 * Each field has a table whose rows hold one code for each CPU type, and tableOf picks the table
 * for Entries, EntryOf and CodeOf. Text joins the entries, and Parse takes them apart again,
 * changing only codes whose part differs from what the stored codes show.
 */
#include "corvo_hd/widgets/SerialCodes.h"

namespace corvo {

namespace {

struct Row
{
    const char *entry;
    // A code has meaning only with its field and CPU type: 16 is 6 data bits in code0 but 57600
    // baud in code1.
    int code0, code1; // cpuTypeSwap 0, 1
};

const Row BaudRows[] = {{"2400", 11, 11},  {"4800", 12, 12},  {"9600", 13, 13},
                        {"19200", 14, 14}, {"38400", 15, 15}, {"57600", 4097, 16}};
const Row DataRows[] = {{"5", 0, 0}, {"6", 16, 256}, {"7", 32, 512}, {"8", 48, 768}};
const Row ParityRows[] = {{"NO", 0, 0}, {"EVEN", 256, 4096}, {"ODD", 512, 8192}};
const Row StopRows[] = {{"1", 0, 0}, {"2", 64, 1024}};

struct Table
{
    const Row *rows;
    int count;
    // An index into rows, so a row added before it moves the default.
    int fallback; // row shown for an unknown code
};

Table tableOf(SerialCodes::Field f)
{
    switch (f) {
    case SerialCodes::Baud:
        return {BaudRows, 6, 1};
    case SerialCodes::DataBits:
        return {DataRows, 4, 3};
    case SerialCodes::Parity:
        return {ParityRows, 3, 0};
    case SerialCodes::StopBits:
        break;
    }
    return {StopRows, 2, 0};
}

int codeIn(const Row &row, int cpuTypeSwap) { return cpuTypeSwap ? row.code1 : row.code0; }

// "NO", "EVEN", "ODD" show as N, E, O in a port text.
QString parityLetter(const QString &entry) { return entry.left(1); }

} // namespace

int &SerialCodes::operator[](Field f)
{
    switch (f) {
    case Baud:
        return baud;
    case DataBits:
        return dataBits;
    case Parity:
        return parity;
    case StopBits:
        break;
    }
    return stopBits;
}

int SerialCodes::operator[](Field f) const { return const_cast<SerialCodes &>(*this)[f]; }

QStringList SerialCodes::Entries(Field f)
{
    const Table t = tableOf(f);
    QStringList entries;
    for (int i = 0; i < t.count; ++i)
        entries << QString::fromLatin1(t.rows[i].entry);
    return entries;
}

QString SerialCodes::EntryOf(Field f, int code, int cpuTypeSwap)
{
    const Table t = tableOf(f);
    for (int i = 0; i < t.count; ++i)
        if (codeIn(t.rows[i], cpuTypeSwap) == code)
            return QString::fromLatin1(t.rows[i].entry);
    return QString::fromLatin1(t.rows[t.fallback].entry);
}

int SerialCodes::CodeOf(Field f, const QString &entry, int cpuTypeSwap)
{
    const Table t = tableOf(f);
    for (int i = 0; i < t.count; ++i)
        if (entry == QLatin1String(t.rows[i].entry))
            return codeIn(t.rows[i], cpuTypeSwap);
    return -1;
}

QString SerialCodes::Text(int cpuTypeSwap) const
{
    return EntryOf(Baud, baud, cpuTypeSwap) + QLatin1Char('-') + EntryOf(DataBits, dataBits, cpuTypeSwap)
        + parityLetter(EntryOf(Parity, parity, cpuTypeSwap)) + EntryOf(StopBits, stopBits, cpuTypeSwap);
}

SerialCodes SerialCodes::Parse(const QString &text, const SerialCodes &stored, int cpuTypeSwap)
{
    SerialCodes result = stored;
    const int n = int(text.size());
    // Four characters follow the baud rate, so a shorter text has no baud part and leaves the
    // codes as they are.
    if (n < 5)
        return result;
    // Cut from the end because the baud rate varies in length: "19200-8N1" gives "19200", "8", "N"
    // and "1".
    const QString baudText = text.left(n - 4);
    const QString dataText = text.mid(n - 3, 1);
    const QString parityText = text.mid(n - 2, 1);
    const QString stopText = text.right(1);

    const auto take = [&](Field f, const QString &entry, const QString &storedEntry) {
        if (entry == storedEntry)
            return; // unchanged caption: keep the code, known or not
        const int code = CodeOf(f, entry, cpuTypeSwap);
        if (code >= 0)
            result[f] = code;
    };
    // An unknown baud code 99 shows as 4800, so the text "4800-8N1" keeps 99, while "9600-8N1"
    // stores 13.
    take(Baud, baudText, EntryOf(Baud, stored.baud, cpuTypeSwap));
    take(DataBits, dataText, EntryOf(DataBits, stored.dataBits, cpuTypeSwap));
    const QString storedParity = parityLetter(EntryOf(Parity, stored.parity, cpuTypeSwap));
    // The text holds only the first letter, so entries are matched by it; a letter that fits none
    // keeps the stored parity.
    if (parityText != storedParity) {
        for (const QString &entry : Entries(Parity))
            if (parityLetter(entry) == parityText)
                result.parity = CodeOf(Parity, entry, cpuTypeSwap);
    }
    // Zero is the code for one stop bit under either CPU type.
    if (stopText != EntryOf(StopBits, stored.stopBits, cpuTypeSwap))
        result.stopBits = stopText == QLatin1String("2") ? CodeOf(StopBits, stopText, cpuTypeSwap) : 0;
    return result;
}

} // namespace corvo
