#pragma once

#include <QByteArray>
#include <QString>

class M4Settings;

// The M4 ".zvx" file: model code byte (3, 4, 5), video type (16-bit little-endian), then the variant's camera,
// record and event records and the four shared records: 1728, 2632 or 4458 bytes.
namespace M4SettingsFile {

enum class Status { Ok, Refused /* text 274, nothing changed */, Failed /* error says why, nothing changed */ };

struct Result
{
    Status status = Status::Failed;
    QString error;
};

int FileLength(int channels);
QByteArray Serialize(const M4Settings &settings);
// A file needs a code of 3, 4 or 5 and exactly the length of that code's layout; it then switches the variant
// and replaces that variant's records and the shared ones. The other variants keep theirs.
Result Deserialize(const QByteArray &data, M4Settings &settings);
// Writes the file whole through a temporary file, owner-only and then read-only.
Result Save(const QString &path, const M4Settings &settings);
// Reads a file; its permissions are left as they are.
Result Open(const QString &path, M4Settings &settings);

} // namespace M4SettingsFile
