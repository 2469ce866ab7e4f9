/*
 * Converts a tree item's record to its fixed 233 bytes and back. Both directions use the same
 * offsets and the same test for a long item name, so they have to be changed together.
 */
#include "client/devices/VMTreeItemInfo.h"

#include <algorithm>

namespace {

// Each offset is the previous one plus that field's size: nine single bytes, then 9 + 64 = 73, 73
// + 64 = 137, 137 + 32 = 169, and 169 + 64 = 233, which is kSize.
constexpr int kOffGroupName = 9;
constexpr int kOffDeviceName = 73;
constexpr int kOffItemName = 137;
constexpr int kOffAddress = 169;

// Longest prefix of text that fits in size - 1 bytes without splitting a UTF-8 sequence.
QByteArray fitText(const QByteArray &text, int size) {
  // An embedded NUL ends the text early, just as it would for the reader.
  int n = std::min<int>(text.indexOf('\0') < 0 ? text.size() : text.indexOf('\0'), size - 1);
  if (n < text.size()) {
    // Eleven 3-byte characters in a 32-byte field start with n = 31, a continuation byte; one step
    // back reaches a lead byte at 30, so ten whole characters remain.
    while (n > 0 && (static_cast<uint8_t>(text[n]) & 0xC0) == 0x80) {
      --n;
    }
  }
  return text.left(n);
}

// Writes no NUL: the buffer is zero-filled beforehand.
void putText(QByteArray &out, int offset, const QByteArray &text, int size) {
  const QByteArray fitted = fitText(text, size);
  std::copy(fitted.begin(), fitted.end(), out.begin() + offset);
}

// A field without a NUL is taken at its full size.
QByteArray getText(QByteArrayView bytes, int offset, int size) {
  const QByteArrayView field = bytes.sliced(offset, size);
  const qsizetype nul = field.indexOf('\0');
  return (nul < 0 ? field : field.first(nul)).toByteArray();
}

}  // namespace

QByteArray VMTreeItemInfo::ToBytes() const {
  QByteArray out(kSize, '\0');
  out[0] = static_cast<char>(btGroupID);
  out[1] = static_cast<char>(wDeviceID & 0xFF);
  out[2] = static_cast<char>(wDeviceID >> 8);
  out[3] = static_cast<char>(btChannel);
  out[4] = static_cast<char>(btItemType);
  out[5] = static_cast<char>(btConnectState);
  out[6] = static_cast<char>(btEventView);
  out[7] = static_cast<char>(btEventStatus);
  out[8] = static_cast<char>(btEnable);
  putText(out, kOffGroupName, szGroupName, kGroupNameSize);
  putText(out, kOffDeviceName, szDeviceName, kDeviceNameSize);
  // A long name may fill 96 bytes and so covers the address field; szAddress is not written for
  // these kinds.
  if (HasLongItemName()) {
    putText(out, kOffItemName, szItemName, kLongItemNameSize);
  } else {
    putText(out, kOffItemName, szItemName, kItemNameSize);
    putText(out, kOffAddress, szAddress, kAddressSize);
  }
  return out;
}

std::optional<VMTreeItemInfo> VMTreeItemInfo::FromBytes(QByteArrayView bytes) {
  if (bytes.size() != kSize) {
    return std::nullopt;
  }
  auto byte = [&](int i) { return static_cast<uint8_t>(bytes[i]); };
  VMTreeItemInfo info;
  info.btGroupID = byte(0);
  info.wDeviceID = static_cast<uint16_t>(byte(1) | (byte(2) << 8));
  info.btChannel = byte(3);
  info.btItemType = byte(4);
  info.btConnectState = byte(5);
  info.btEventView = byte(6);
  info.btEventStatus = byte(7);
  info.btEnable = byte(8);
  info.szGroupName = getText(bytes, kOffGroupName, kGroupNameSize);
  info.szDeviceName = getText(bytes, kOffDeviceName, kDeviceNameSize);
  // Depends on btItemType, so that byte must be decoded first.
  if (info.HasLongItemName()) {
    info.szItemName = getText(bytes, kOffItemName, kLongItemNameSize);
  } else {
    info.szItemName = getText(bytes, kOffItemName, kItemNameSize);
    info.szAddress = getText(bytes, kOffAddress, kAddressSize);
  }
  return info;
}
