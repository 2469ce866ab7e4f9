/*
 * Builds a fixed-width label owning seven actions, each made from one row of a constant table. The
 * constructor creates and connects them, then sets their texts through the same routine that a
 * language change runs again.
 */
#include "client/devices/VMTreeWidgetNew.h"

#include <QAction>
#include <QEvent>

namespace {

struct NewTreeActionSpec {
  const char *objectName;
  const char *text;
  void (VMTreeWidgetNew::*slot)();
};

// Row i describes m_actions[i], and the loops run to that array's size, so adding or removing a
// row means changing the size in the header too. The marked context must match the class name for
// tr() to find the translation.
const NewTreeActionSpec kNewTreeActions[] = {
    {"m_pActionConnectItem", QT_TRANSLATE_NOOP("VMTreeWidgetNew", "Connect"), &VMTreeWidgetNew::sl_ConnectItem},
    {"m_pActionDisconnectItem", QT_TRANSLATE_NOOP("VMTreeWidgetNew", "Disconnect"),
     &VMTreeWidgetNew::sl_DisconnectItem},
    {"m_pActionUnMappingItem", QT_TRANSLATE_NOOP("VMTreeWidgetNew", "UnMapping"), &VMTreeWidgetNew::sl_UnMappingItem},
    {"m_pActionEditDevice", QT_TRANSLATE_NOOP("VMTreeWidgetNew", "Edit"), &VMTreeWidgetNew::sl_EditDevice},
    {"m_pActionDeleteDevice", QT_TRANSLATE_NOOP("VMTreeWidgetNew", "Delete"), &VMTreeWidgetNew::sl_DeleteDevice},
    {"m_pActionRemoteSetup", QT_TRANSLATE_NOOP("VMTreeWidgetNew", "RemoteSetup"), &VMTreeWidgetNew::sl_RemoteSetup},
    {"m_pActionRemoteSearch", QT_TRANSLATE_NOOP("VMTreeWidgetNew", "RemoteSearch"),
     &VMTreeWidgetNew::sl_RemoteSearch},
};

}  // namespace

VMTreeWidgetNew::VMTreeWidgetNew(QWidget *parent) : QLabel(parent) {
  setFixedWidth(150);
  setMouseTracking(true);
  for (size_t i = 0; i < m_actions.size(); ++i) {
    auto *action = new QAction(this);
    action->setObjectName(QLatin1String(kNewTreeActions[i].objectName));
    action->setFont(font());
    connect(action, &QAction::triggered, this, kNewTreeActions[i].slot);
    m_actions[i] = action;
  }
  // Must follow the loop, since it dereferences every entry of m_actions.
  Retranslate();
}

void VMTreeWidgetNew::Retranslate() {
  for (size_t i = 0; i < m_actions.size(); ++i) {
    m_actions[i]->setText(tr(kNewTreeActions[i].text));
  }
}

void VMTreeWidgetNew::changeEvent(QEvent *event) {
  if (event->type() == QEvent::LanguageChange) {
    Retranslate();
  }
}
