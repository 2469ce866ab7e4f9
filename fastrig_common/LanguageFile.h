#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>

#include <optional>

// A language's text table on disk. Texts sit in blocks of up to 16 entries, text id i being entry i % 16 of block
// i / 16 + 1; an entry is a 16-bit length n and n UTF-16 characters, length 0 being an empty text. The file is a
// run of blocks, each: block number (u32), language id (u32), byte length of the entries (u32), the entries; all
// little-endian.
namespace LanguageFile {

// Texts by id for one language id; an id without a text is absent.
using Texts = QHash<int, QString>;

// The file's bytes for these texts.
QByteArray Write(const QMap<int, QString> &texts, int languageId);

// The texts of blocks whose language id is exactly `languageId`. A block that runs past its stated length or the
// end of the file ends the reading; what was read before stays. nullopt when the data are not a text table at all.
std::optional<Texts> Read(const QByteArray &data, int languageId);

// One block's entries: the text of `entry` (0..15), or an empty text when the block is short or the entry empty.
QString EntryOf(const QByteArray &block, int entry);

} // namespace LanguageFile
