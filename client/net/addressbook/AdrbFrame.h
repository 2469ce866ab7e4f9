#pragma once

#include "client/net/addressbook/AddressBookList.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The "ADRB" frames between the address-book client and its server: a 12-byte little-endian head (magic,
// total length with the head, command) and a body.
namespace AdrbFrame {

enum Command : std::uint32_t {
    ADRB_READY = 1,
    ADRB_LOGIN = 2,
    ADRB_RESULT = 3,
    ADRB_CREATE_ACCOUNT = 4,
    ADRB_DELETE_ACCOUNT = 5,
    ADRB_SET_LIST = 6,
    ADRB_GET_LIST = 7,
    ADRB_LIST = 8,
};

constexpr std::uint32_t kMagic = 0x42524441; // "ADRB"
constexpr int kHeadSize = 12;
constexpr int kAccountFrameSize = 92;
constexpr int kMaxUserUnits = 32;
constexpr int kPasswordBytes = 16;
constexpr int kListHead = 20;
constexpr qsizetype kMaxFrame = 1 << 20;

struct Head
{
    std::uint32_t magic = 0;
    std::uint32_t total = 0;
    std::uint32_t command = 0;
};

Head ReadHead(const char *bytes);
// A frame of the command with the body behind its head.
QByteArray Make(std::uint32_t command, QByteArrayView body = {});
// ADRB_LOGIN, ADRB_CREATE_ACCOUNT or ADRB_DELETE_ACCOUNT: the user as UTF-16 (at most 32 units) and the password
// bytes (at most 16), neither terminated when it fills its field.
QByteArray Account(std::uint32_t command, const QString &user, const QByteArray &password);
// ADRB_SET_LIST with the list's counts and its first entries; empty when a count is beyond the list's slots.
QByteArray SetList(const ADDRESSBOOK_LIST &list);
// The list block of an ADRB_LIST frame (behind the head); false when its counts exceed the slots or its entries
// do not fit in the frame.
bool ReadList(QByteArrayView frame, ADDRESSBOOK_LIST *list);

}
