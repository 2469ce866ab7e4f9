/*
 * Builds the find form and turns its state into search requests. Find Next packs the ticked boxes
 * into a bit mask of DeviceTreeRules flags and emits it with the text and the chosen type. The
 * dialog keeps no results or search position, so each press sends the whole request again.
 */
#include "client/devices/DialogDeviceSearch.h"

#include "client/devices/DeviceTreeRules.h"
#include "client/devices/DeviceTypeList.h"
#include "client/devices/Ui_DialogDeviceSearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

DialogDeviceSearch::DialogDeviceSearch(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui_DialogDeviceSearch>()) {
  m_ui->setupUi(this);
  m_ui->checkBox_deviceName->setChecked(true);
  m_ui->checkBox_DeviceAddress->setChecked(true);
  m_ui->checkBox_devicetype->setChecked(false);
  // The clicked signal comes from the operator, not from setChecked, so the ticks set above do not
  // run the slot and the type list is disabled by hand below.
  for (QCheckBox *box : {m_ui->checkBox_deviceName, m_ui->checkBox_DeviceAddress, m_ui->checkBox_devicetype}) {
    connect(box, &QCheckBox::clicked, this, &DialogDeviceSearch::on_checkBox_checked);
  }
  for (const DeviceTypeEntry &e : DeviceTypeList::Entries()) {
    m_ui->comboBox_DeviceType->addItem(QString::fromLatin1(e.text), e.modelType);
  }
  m_ui->comboBox_DeviceType->setEnabled(false);
}

DialogDeviceSearch::~DialogDeviceSearch() = default;

void DialogDeviceSearch::on_checkBox_checked() {
  m_ui->comboBox_DeviceType->setEnabled(m_ui->checkBox_devicetype->isChecked());
}

void DialogDeviceSearch::on_pushButton_FindNext_clicked() {
  const int type = m_ui->comboBox_DeviceType->currentData().toInt();
  const QString text = m_ui->lineEdit_SearchText->text();
  int option = 0;
  if (m_ui->checkBox_deviceName->isChecked()) {
    option |= DeviceTreeRules::SearchName;
  }
  if (m_ui->checkBox_DeviceAddress->isChecked()) {
    option |= DeviceTreeRules::SearchAddress;
  }
  if (m_ui->checkBox_devicetype->isChecked()) {
    option |= DeviceTreeRules::SearchType;
  }
  // An empty text alone starts no search, but with the type box ticked it does: the type is then
  // criterion enough.
  if ((option & DeviceTreeRules::SearchType) || !text.isEmpty()) {
    emit sig_searchDevice(option, text, type);
  }
}

void DialogDeviceSearch::on_pushButton_Cancel_clicked() { reject(); }

void DialogDeviceSearch::changeEvent(QEvent *event) {
  if (event->type() == QEvent::LanguageChange) {
    m_ui->retranslateUi(this);
  }
  QDialog::changeEvent(event);
}
