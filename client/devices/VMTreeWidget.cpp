#include "client/devices/VMTreeWidget.h"

#include "client/net/TextField.h"

#include <QHeaderView>

namespace {

constexpr int kDeviceIdRole = Qt::UserRole + 1;

} // namespace

VMTreeWidget::VMTreeWidget(QWidget *parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    setDragEnabled(false);
}

void VMTreeWidget::SetDeviceList(const QList<GROUPINFO> &groups, const QList<DEVICEINFO> &devices)
{
    clear();
    for (const GROUPINFO &g : groups) {
        const QString name = TextField::Get(g.szGroupName, sizeof g.szGroupName);
        if (name.isEmpty())
            continue;
        auto *groupItem = new QTreeWidgetItem(this, {name});
        const int count = qMin<int>(g.wDeviceCount, GROUPINFO::kMaxMembers);
        for (int i = 0; i < count; ++i) {
            const quint16 id = g.awDeviceID[i];
            if (id >= devices.size())
                continue;
            const DEVICEINFO &d = devices[id];
            const QString deviceName = TextField::Get(d.szDeviceName, sizeof d.szDeviceName);
            if (deviceName.isEmpty())
                continue;
            auto *item = new QTreeWidgetItem(groupItem, {deviceName});
            item->setData(0, kDeviceIdRole, int(id));
        }
        groupItem->setExpanded(true);
    }
}

void VMTreeWidget::SetLiveAuthority(bool on)
{
    m_rights.live = on;
    setDragEnabled(on);
}

void VMTreeWidget::sl_RequestSelectDevice(unsigned short wDeviceID)
{
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if ((*it)->data(0, kDeviceIdRole).isValid() && (*it)->data(0, kDeviceIdRole).toInt() == wDeviceID) {
            setCurrentItem(*it);
            return;
        }
}
