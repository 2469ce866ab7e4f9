#pragma once

#include "client/devices/VMTreeItemInfo.h"
#include "client/net/DeviceInfo.h"
#include "client/net/GroupInfo.h"

#include <QList>
#include <QString>

// The two sides of the address-book manager, the local lists and the account's lists, and the copy and delete
// operations between them. Groups and devices are matched across the sides by name, never by ID; positions
// are IDs and an empty name is a free slot. The trees only show these lists.
class AddressBookSides
{
public:
    struct Side
    {
        QList<GROUPINFO> groups;
        QList<DEVICEINFO> devices;
        bool modified = false;
    };
    enum Which { Local = 0, Book = 1 };

    Side &side(Which w) { return m_sides[w]; }
    const Side &side(Which w) const { return m_sides[w]; }

    // ">>" (Local to Book) and "<<" (Book to Local): the source tree's selected item, the destination tree's.
    // Returns a message for the operator when the copy is refused, else empty.
    QString CopySelected(Which from, const VMTreeItemInfo &source, const VMTreeItemInfo &destination);
    // ">>>" and "<<<": every named group of the source side.
    void CopyAll(Which from);
    // Delete under a tree, by the selected item of that side.
    void Delete(Which w, const VMTreeItemInfo &item);

    // The first record with that name, or -1.
    static int FindGroup(const QList<GROUPINFO> &groups, const QByteArray &name);
    static int FindDevice(const QList<DEVICEINFO> &devices, const QByteArray &name);
    static void RemoveMember(GROUPINFO &group, int id);

private:
    // Finds or makes the destination group; -1 when no ID is free (copy-all) or the single copy's limit is hit.
    int groupFor(Side &to, const QByteArray &name, bool all, bool *changed);
    // False when no device ID is free.
    bool copyDevice(const DEVICEINFO &src, Side &to, int group, bool *changed);

    Side m_sides[2];
};
