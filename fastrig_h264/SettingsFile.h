#pragma once

#include <QByteArray>
#include <QString>

class H264Settings;

// The ".zvx" settings file: model code and video system (16-bit little-endian each), then the seven sections back
// to back as they stand in the image. Its layout (3 current, 0..2 older) is known only from its length.
namespace SettingsFile {

enum class Status {
    Ok,
    Refused, // not a settings file of this model's channel count: text 307, nothing changed
    Failed   // the file could not be read or written: `error` says why, nothing changed
};

struct Result
{
    Status status = Status::Failed;
    int version = -1; // the layout read (Open)
    QString error;
};

constexpr qint64 kMaxFileBytes = 32767;

// The file's bytes for the settings in the current layout.
QByteArray Serialize(const H264Settings &settings);
// Takes the bytes of a file into the settings. A refused file (length fitting no layout of the running channel
// count, model code outside 12..21 or of another channel count, more than 32767 bytes) changes nothing.
Result Deserialize(const QByteArray &data, H264Settings &settings);

// Writes the file whole (through a temporary file renamed over the target), owner-only and then read-only.
Result Save(const QString &path, const H264Settings &settings);
// Reads a file; its permissions are left as they are.
Result Open(const QString &path, H264Settings &settings);

} // namespace SettingsFile
