#pragma once

#include <QLabel>
#include <array>

class QAction;

// A reduced device list kept beside VMTreeWidget with its declared interface only: it shows nothing,
// offers no menu and raises none of its requests. No window creates it.
class VMTreeWidgetNew : public QLabel {
  Q_OBJECT

public:
  explicit VMTreeWidgetNew(QWidget *parent = nullptr);
  const std::array<QAction *, 7> &Actions() const { return m_actions; }

signals:
  void sig_RequestConnectGroup(int iGroupID);
  void sig_RequestConnectDevice(unsigned short wDeviceID);
  void sig_RequestDisconnectGroup(int iGroupID);
  void sig_RequestDisconnectDevice(unsigned short wDeviceID);
  void sig_RequestUnMappingGroup(int iGroupID);
  void sig_RequestUnMappingDevice(unsigned short wDeviceID);
  void sig_RequestEditDevice(unsigned short wDeviceID);
  void sig_RequestDeleteDevice(unsigned short wDeviceID);
  void sig_RequestRemoteSearchDevice(unsigned short wDeviceID);
  void sig_RequestRemoteSetupDevice(unsigned short wDeviceID);

public slots:
  void sl_ConnectItem() {}
  void sl_DisconnectItem() {}
  void sl_UnMappingItem() {}
  void sl_EditDevice() {}
  void sl_DeleteDevice() {}
  void sl_RemoteSetup() {}
  void sl_RemoteSearch() {}

protected:
  void mousePressEvent(QMouseEvent *) override {}
  void mouseReleaseEvent(QMouseEvent *) override {}
  void mouseMoveEvent(QMouseEvent *) override {}
  void leaveEvent(QEvent *) override {}
  void changeEvent(QEvent *event) override;

private:
  void Retranslate();
  std::array<QAction *, 7> m_actions{};
};
