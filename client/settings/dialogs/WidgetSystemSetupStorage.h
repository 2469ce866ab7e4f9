#pragma once

#include <QWidget>
#include <memory>

class Ui_WidgetSystemSetupStorage;

// The Storage page: image folder and type, AVI folder and time limit. Every change is reported at once,
// also one a setter makes; the folders change only through the choosers and the setters.
class WidgetSystemSetupStorage : public QWidget {
  Q_OBJECT

public:
  explicit WidgetSystemSetupStorage(QWidget *parent = nullptr);
  ~WidgetSystemSetupStorage() override;

  Ui_WidgetSystemSetupStorage *Form() const { return m_ui.get(); }

  QString GetSaveImagePath() const { return m_imagePath; }
  void SetSaveImagePath(const QString &path);
  QString GetSaveImageType() const { return m_imageType; }
  void SetSaveImageType(const QString &type);
  QString GetSaveAviPath() const { return m_aviPath; }
  void SetSaveAviPath(const QString &path);
  int GetSaveAviLimit() const { return m_aviLimit; }
  void SetSaveAviLimit(int minutes);

signals:
  bool sig_ImageSaveInfoChange(QString strSaveImagePath, QString strSaveImageType);
  bool sig_AVISaveInfoChange(QString strSaveAVIPath, int iSaveAVILimit);

private slots:
  void on_comboBox_SaveImageType_currentIndexChanged(int index);
  void on_spinBox_SaveAVITimeLimit_valueChanged(int iLimit);
  void on_pushButton_SaveImagePath_clicked();
  void on_pushButton_SaveAVIPath_clicked();

protected:
  void changeEvent(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  std::unique_ptr<Ui_WidgetSystemSetupStorage> m_ui;
  QString m_imagePath;
  QString m_imageType;
  QString m_aviPath;
  int m_aviLimit = 1;
};
