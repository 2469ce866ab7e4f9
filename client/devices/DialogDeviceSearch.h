#pragma once

#include <QDialog>
#include <memory>

class Ui_DialogDeviceSearch;

// The modeless find dialog: each Find Next asks the device tree for the next matching device.
class DialogDeviceSearch : public QDialog {
  Q_OBJECT

public:
  explicit DialogDeviceSearch(QWidget *parent = nullptr);
  ~DialogDeviceSearch() override;

  Ui_DialogDeviceSearch *Form() const { return m_ui.get(); }

signals:
  void sig_searchDevice(int iSearchOption, QString strText, int iDeviceType);

public slots:
  void on_pushButton_FindNext_clicked();
  void on_pushButton_Cancel_clicked();

public:
  // Connected by the constructor itself: no object carries this name for the binding by name.
  void on_checkBox_checked();

protected:
  void changeEvent(QEvent *event) override;

private:
  std::unique_ptr<Ui_DialogDeviceSearch> m_ui;
};
