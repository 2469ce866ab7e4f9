#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The firmware upgrade of a Focus recorder: the file check, the transfer packet and the stages the recorder's
// progress words move through. Each word or the connection's close may yield a status for the upgrade dialog.
class FocusUpgrade
{
public:
    enum Stage { None = 0, SendingFile = 1, WritingMemory = 2, Restarting = 3 };
    // The recorder takes the whole image in one packet and holds it before writing it to its flash, which is far
    // smaller than this: a larger file is no image of this family (a video or a disk image picked by mistake), and
    // is refused before it is read.
    static constexpr qint64 kMaxImageBytes = qint64(256) << 20;
    // The status of a file larger than that: told apart from a file of another kind.
    static constexpr int kFileTooLarge = 109;
    // The recorder restarted after writing; the new version is confirmed at the next login.
    static constexpr int kRestartedNotVerified = 8;

    // 0 when the file suits a recorder with this many cameras, else the status to report (105, 106 or kFileTooLarge).
    static int check(const QByteArray& file, int cameraCount);
    // The part of the path after its last "/" or "\".
    static QString fileName(const QString& path);
    // The transfer packet (head included); empty when the name and file do not fit the 32-bit size field.
    static QByteArray transfer(const QString& name, const QByteArray& file);

    void start() { m_stage = SendingFile; }
    void clear() { m_stage = None; }
    Stage stage() const { return m_stage; }
    std::optional<int> onWord(quint32 word);
    std::optional<int> onClose();

private:
    Stage m_stage = None;
};
