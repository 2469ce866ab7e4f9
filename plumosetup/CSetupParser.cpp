/*
 * Keeps one setup image as a byte array and reads or writes it by offset, multi-byte numbers in
 * little-endian order. The accessors ask inside() first, and a write that was accepted ends in
 * edited(), which raises the modified flag and tells the owner. SetImage and TakeImageForSend
 * lower the flag again.
 */
#include "plumosetup/CSetupParser.h"

#include "client/net/WireReader.h"
#include "client/net/WireWriter.h"

bool CSetupParser::SetImage(QByteArrayView image)
{
    if (image.size() != kImageBytes)
        return false;
    m_image = image.toByteArray();
    m_modified = false;
    return true;
}

bool CSetupParser::inside(int offset, int length) const
{
    // The sum is made in 64 bits so that a large offset cannot overflow. A 4-byte value fits at
    // 65532, while 65533 + 4 = 65537 is refused; before the first image the size is 0.
    return offset >= 0 && length >= 0 && qint64(offset) + length <= m_image.size();
}

bool CSetupParser::GetInt(int offset, quint32* value) const
{
    const bool ok = inside(offset, 4);
    *value = ok ? WireReader(m_image.constData(), Endian::Little).u32(offset) : 0;
    return ok;
}

bool CSetupParser::GetShort(int offset, quint16* value) const
{
    const bool ok = inside(offset, 2);
    *value = ok ? WireReader(m_image.constData(), Endian::Little).u16(offset) : 0;
    return ok;
}

bool CSetupParser::GetByte(int offset, quint8* value) const
{
    const bool ok = inside(offset, 1);
    *value = ok ? quint8(m_image[offset]) : 0;
    return ok;
}

bool CSetupParser::GetBytes(int offset, char* destination, int length) const
{
    // Unlike the number getters, a refused read leaves the destination as it was.
    if (!inside(offset, length))
        return false;
    std::copy_n(m_image.constData() + offset, length, destination);
    return true;
}

bool CSetupParser::SetInt(int offset, quint32 value)
{
    if (!inside(offset, 4))
        return false;
    // The non-const data() detaches the array, so a copy handed out earlier by TakeImageForSend
    // does not change with this edit.
    WireWriter(m_image.data(), Endian::Little).u32(offset, value);
    edited();
    return true;
}

bool CSetupParser::SetShort(int offset, quint16 value)
{
    if (!inside(offset, 2))
        return false;
    WireWriter(m_image.data(), Endian::Little).u16(offset, value);
    edited();
    return true;
}

bool CSetupParser::SetByte(int offset, quint8 value)
{
    if (!inside(offset, 1))
        return false;
    m_image[offset] = char(value);
    edited();
    return true;
}

bool CSetupParser::SetBytes(int offset, const char* source, int length)
{
    if (!inside(offset, length))
        return false;
    std::copy_n(source, length, m_image.data() + offset);
    edited();
    return true;
}

void CSetupParser::edited()
{
    // Set before the callback runs, so an owner that asks IsModified() from inside it gets true.
    m_modified = true;
    if (m_onEdit)
        m_onEdit();
}

QByteArray CSetupParser::TakeImageForSend()
{
    m_modified = false;
    return m_image;
}

int CSetupParser::GetLanguage() const
{
    // The cast keeps byte values from 128 up positive, apart from the -1 for no image.
    return HasImage() ? quint8(m_image[kLanguage]) : -1;
}
