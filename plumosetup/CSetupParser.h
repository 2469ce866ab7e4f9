#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

// The editor's copy of the recorder's 65,536-byte setup image and whether a page has changed it.
// Every accessor checks that the offset and width lie inside the image: a read outside gives
// false and zero, a write outside changes nothing.
class CSetupParser
{
public:
    static constexpr int kImageBytes = 65536;
    static constexpr int kLanguage = 13;
    static constexpr int kZones = 10848;
    static constexpr int kZoneBytes = 80;

    bool HasImage() const { return !m_image.isEmpty(); }
    // A newly received image replaces the copy and, with it, every unsent edit. The wrong size is refused.
    bool SetImage(QByteArrayView image);

    bool GetInt(int offset, quint32* value) const;
    bool GetShort(int offset, quint16* value) const;
    bool GetByte(int offset, quint8* value) const;
    bool GetBytes(int offset, char* destination, int length) const;

    bool SetInt(int offset, quint32 value);
    bool SetShort(int offset, quint16 value);
    bool SetByte(int offset, quint8 value);
    bool SetBytes(int offset, const char* source, int length);

    bool IsModified() const { return m_modified; }
    // Called after every write into the image, so the owner sees an edit as it happens.
    void SetOnEdit(std::function<void()> onEdit) { m_onEdit = std::move(onEdit); }
    void SetModified() { m_modified = true; }
    // The image as it goes to the recorder; the edits it carries are no longer pending.
    QByteArray TakeImageForSend();
    const QByteArray& Image() const { return m_image; }
    // Byte 13, the editor's language; -1 before the first image.
    int GetLanguage() const;

private:
    bool inside(int offset, int length) const;
    void edited();

    QByteArray m_image;
    bool m_modified = false;
    std::function<void()> m_onEdit;
};
