/*
 * Builds a dock from a custom title bar and a content widget with a vertical layout, and ties the
 * title bar's buttons to hiding, floating, docking and maximizing. The float and dock slots only
 * call setFloating(); Qt then emits topLevelChanged, and sl_TopLevelChangedEvent() brings buttons
 * and style sheet into line with the new state. The style sheets find their widgets by object
 * name, so names and selectors must change together.
 */
#include "client/screen/VMDockWidget.h"

#include "client/screen/ScreenIcons.h"
#include "client/screen/WidgetDockingTitle.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QVBoxLayout>

VMDockWidget::VMDockWidget(QWidget *parent)
    : QDockWidget(parent), m_programFolder(ScreenIcons::ApplicationFolder()) {
  QFont f = font();
  f.setFamily(QStringLiteral("Verdana"));
  setFont(f);
  setContextMenuPolicy(Qt::NoContextMenu);
  setObjectName(QStringLiteral("VMDockWidget"));
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  policy.setHeightForWidth(sizePolicy().hasHeightForWidth());
  setSizePolicy(policy);

  m_pWidgetCentrol = new QWidget(this);
  m_pWidgetCentrol->setObjectName(QStringLiteral("m_pWidgetCentrol"));
  m_pWidgetCentrol->setSizePolicy(policy);
  m_pWidgetCentrol->setMinimumSize(0, 0);
  m_pWidgetCentrol->setMaximumSize(65536, 65536);
  setWidget(m_pWidgetCentrol);
  m_pLayoutCentrol = new QVBoxLayout(m_pWidgetCentrol);
  m_pLayoutCentrol->setObjectName(QStringLiteral("m_pLayoutCentrol"));
  m_pLayoutCentrol->setSpacing(2);

  m_pDockTitle = new WidgetDockingTitle(this);
  m_pDockTitle->setObjectName(QStringLiteral("m_pDockTitle"));
  m_pDockTitle->setMinimumHeight(30);
  setTitleBarWidget(m_pDockTitle);

  connect(m_pDockTitle->GetBtnDockHide(), &QPushButton::clicked, this, &VMDockWidget::sl_DockHideEvent);
  connect(m_pDockTitle->GetBtnDockFloat(), &QPushButton::clicked, this, &VMDockWidget::sl_DockFloatEvent);
  connect(m_pDockTitle->GetBtnDockDocking(), &QPushButton::clicked, this, &VMDockWidget::sl_DockDockingEvent);
  connect(m_pDockTitle->GetBtnDockRestore(), &QPushButton::clicked, this, &VMDockWidget::sl_DockRestoreEvent);
  connect(m_pDockTitle->GetBtnDockMax(), &QPushButton::clicked, this, &VMDockWidget::sl_DockMaximizeEvent);
  connect(this, &QDockWidget::topLevelChanged, this, &VMDockWidget::sl_TopLevelChangedEvent);
  // topLevelChanged comes only on a change, so the docked look has to be applied once by hand,
  // after the title bar exists.
  sl_TopLevelChangedEvent(false);
}

// The one arg() call replaces both %1 marks. No separator stands between the folder and "rc", so
// the folder text has to end with one: "C:/App/" gives "C:/App/rc/images/MainFrame/...".
QString VMDockWidget::FloatingStyleSheet(const QString &programFolder) {
  return QStringLiteral("QWidget#widgetDockingTitleMain{    border: 2px ;    border-image: "
                        "url(%1rc/images/MainFrame/TitleBarBK.png);}QWidget#m_pWidgetCentrol{    border: 2px ;    "
                        "border-image: url(%1rc/images/MainFrame/DockFrame.png);}")
      .arg(ScreenIcons::NormalizeFolder(programFolder));
}

QString VMDockWidget::DockedStyleSheet() {
  return QStringLiteral("QFrame#frameDockTitle{    background: rgb(120,120,120);}");
}

void VMDockWidget::SetTitle(const QString &title) { m_pDockTitle->SetTitle(title); }

void VMDockWidget::AddWidget(QWidget *widget) { m_pLayoutCentrol->addWidget(widget); }

void VMDockWidget::SetContentsMargins(int left, int top, int right, int bottom) {
  m_pLayoutCentrol->setContentsMargins(left, top, right, bottom);
}

void VMDockWidget::SetSpacing(int spacing) { m_pLayoutCentrol->setSpacing(spacing); }

// On a floating dock the hide button puts it back into the main window; only a docked one is
// hidden.
void VMDockWidget::sl_DockHideEvent() {
  if (isFloating()) {
    setFloating(false);
  } else {
    hide();
  }
}

void VMDockWidget::sl_DockFloatEvent() { setFloating(true); }

void VMDockWidget::sl_DockDockingEvent() { setFloating(false); }

// Maximizing a floating dock does not change its floating state, so no topLevelChanged updates the
// title bar and the two buttons are swapped here.
void VMDockWidget::sl_DockMaximizeEvent() {
  showMaximized();
  m_pDockTitle->GetBtnDockRestore()->setVisible(true);
  m_pDockTitle->GetBtnDockMax()->setVisible(false);
}

void VMDockWidget::sl_DockRestoreEvent() {
  showNormal();
  m_pDockTitle->GetBtnDockRestore()->setVisible(false);
  m_pDockTitle->GetBtnDockMax()->setVisible(true);
}

void VMDockWidget::sl_TopLevelChangedEvent(bool bFloat) {
  m_pDockTitle->SetFloatState(bFloat);
  setStyleSheet(bFloat ? FloatingStyleSheet(m_programFolder) : DockedStyleSheet());
}

// Docks first, so that a dock closed while floating comes back docked when shown again.
void VMDockWidget::closeEvent(QCloseEvent *event) {
  setFloating(false);
  QDockWidget::closeEvent(event);
}
