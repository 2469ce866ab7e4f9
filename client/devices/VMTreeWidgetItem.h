#pragma once

#include "client/devices/VMTreeItemInfo.h"

#include <QTreeWidgetItem>

// One item of the device tree with its own record; the tree reads and changes the record in place.
class VMTreeWidgetItem : public QTreeWidgetItem {
public:
  // The icon's file name, kept beside the icon so the state shown can be read back.
  static constexpr int kIconFileRole = Qt::UserRole + 1;

  explicit VMTreeWidgetItem(const VMTreeItemInfo *info) : QTreeWidgetItem(0), m_info(*info) {}

  VMTreeItemInfo *GetItemInfo() { return &m_info; }
  const VMTreeItemInfo *GetItemInfo() const { return &m_info; }
  void SetItemInfo(const VMTreeItemInfo *info) { m_info = *info; }
  QString IconFile() const { return data(0, kIconFileRole).toString(); }

  VMTreeWidgetItem *Child(int i) const { return static_cast<VMTreeWidgetItem *>(child(i)); }

private:
  VMTreeItemInfo m_info;
};
