/*
 * Builds the Option page as a column of titled groups, each holding one or two rows of widgets. A
 * local helper makes a group and its inner column and appends it to the page, so the order of the
 * calls is the order on screen. The combo boxes stay empty here; WidgetSystemSetupOption fills
 * them after setupUi, when the slots are already connected by object name. All texts are set in
 * retranslateUi, which can run again when the language changes.
 */
#include "client/settings/dialogs/Ui_WidgetSystemSetupOption.h"

#include "client/settings/dialogs/FormBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using formbuilder::Make;
using formbuilder::Row;

void Ui_WidgetSystemSetupOption::setupUi(QWidget *page) {
  // A name the caller has already given the page is kept.
  if (page->objectName().isEmpty()) {
    page->setObjectName(QStringLiteral("WidgetSystemSetupOption"));
  }
  QFont f = page->font();
  f.setFamily(QStringLiteral("Verdana"));
  page->setFont(f);
  verticalLayout = Make<QVBoxLayout>("verticalLayout", page);
  // Returns the box together with its inner column: the box becomes a member, the column is needed
  // only while the rows are added. It captures by reference and uses verticalLayout, which must
  // exist before the first call.
  auto group = [&](const char *name, const char *columnName) {
    auto *box = Make<QGroupBox>(name, page);
    verticalLayout->addWidget(box);
    return std::pair{box, Make<QVBoxLayout>(columnName, box)};
  };
  // A structured binding can't assign to an existing member, so the box goes through a local
  // first. The numbers in the names don't follow the screen order: groupBox_4 comes first and
  // groupBox third.
  auto [g4, c4] = group("groupBox_4", "verticalLayout_4");
  groupBox_4 = g4;
  label_2 = Make<QLabel>("label_2", g4);
  comboBox_Language = Make<QComboBox>("comboBox_Language", g4);
  Row(c4, "horizontalLayout_2", label_2, comboBox_Language);

  auto [gf, cf] = group("groupBox_FontSize", "verticalLayout_6");
  groupBox_FontSize = gf;
  label_5 = Make<QLabel>("label_5", gf);
  comboBox_FontSize = Make<QComboBox>("comboBox_FontSize", gf);
  Row(cf, "horizontalLayout_5", label_5, comboBox_FontSize);

  auto [g1, c1] = group("groupBox", "verticalLayout_2");
  groupBox = g1;
  checkBox_DeviceName = Make<QCheckBox>("checkBox_DeviceName", g1);
  checkBox_CameraName = Make<QCheckBox>("checkBox_CameraName", g1);
  checkBox_CameraStatus = Make<QCheckBox>("checkBox_CameraStatus", g1);
  checkBox_DateTime = Make<QCheckBox>("checkBox_DateTime", g1);
  // The four checkboxes form a two by two block: device and camera name above, camera status and
  // date/time below.
  Row(c1, "horizontalLayout", checkBox_DeviceName, checkBox_CameraName);
  Row(c1, "horizontalLayout_3", checkBox_CameraStatus, checkBox_DateTime);

  auto [g2, c2] = group("groupBox_2", "verticalLayout_3");
  groupBox_2 = g2;
  label = Make<QLabel>("label", g2);
  comboBox_DateTime = Make<QComboBox>("comboBox_DateTime", g2);
  Row(c2, "horizontalLayout_4", label, comboBox_DateTime);

  auto [g3, c3] = group("groupBox_3", "verticalLayout_5");
  groupBox_3 = g3;
  label_7 = Make<QLabel>("label_7", g3);
  comboBox_EventDuration = Make<QComboBox>("comboBox_EventDuration", g3);
  label_8 = Make<QLabel>("label_8", g3);
  Row(c3, "horizontalLayout_6", label_7, comboBox_EventDuration, label_8);
  // The page's constructor hides the three widgets of this row; they are still built because the
  // form's members and retranslateUi refer to them.
  label_12 = Make<QLabel>("label_12", g3);
  checkBox_Beef = Make<QCheckBox>("checkBox_Beef", g3);
  checkBox_EnablePopup = Make<QCheckBox>("checkBox_EnablePopup", g3);
  Row(c3, "horizontalLayout_7", label_12, checkBox_Beef, checkBox_EnablePopup);

  auto [g5, c5] = group("groupBox_5", "verticalLayout_7");
  groupBox_5 = g5;
  label_9 = Make<QLabel>("label_9", g5);
  // Both radio buttons share the parent g5, which makes them exclusive: checking one unchecks the
  // other. Under different parents both could be on.
  radioButton_AutoOn = Make<QRadioButton>("radioButton_AutoOn", g5);
  radioButton_AutoOff = Make<QRadioButton>("radioButton_AutoOff", g5);
  Row(c5, "horizontalLayout_8", label_9, radioButton_AutoOn, radioButton_AutoOff);
  label_10 = Make<QLabel>("label_10", g5);
  comboBox_SequenceTime = Make<QComboBox>("comboBox_SequenceTime", g5);
  label_11 = Make<QLabel>("label_11", g5);
  Row(c5, "horizontalLayout_9", label_10, comboBox_SequenceTime, label_11);
  // Takes up the spare height, so the groups stay together at the top when the page grows.
  verticalLayout->addStretch();

  // Comes after the last widget is made, because retranslateUi uses the member pointers without a
  // null check.
  retranslateUi(page);
  // Connects slots named on_<object name>_<signal>, such as
  // on_comboBox_Language_currentIndexChanged, so the widgets must already exist under their final
  // names.
  QMetaObject::connectSlotsByName(page);
}

// Sets captions and titles but no combo box items, so a language change leaves the selections
// alone. The context string must stay the same as in the translation catalogues, or the lookup
// falls back to the English source text.
void Ui_WidgetSystemSetupOption::retranslateUi(QWidget *page) {
  page->setWindowTitle(QCoreApplication::translate("WidgetSystemSetupOption", "Form"));
  groupBox_4->setTitle(QCoreApplication::translate("WidgetSystemSetupOption", "Basic"));
  label_2->setText(QCoreApplication::translate("WidgetSystemSetupOption", "Language"));
  groupBox_FontSize->setTitle(QCoreApplication::translate("WidgetSystemSetupOption", "Text Font"));
  label_5->setText(QCoreApplication::translate("WidgetSystemSetupOption", "Font Size :"));
  groupBox->setTitle(QCoreApplication::translate("WidgetSystemSetupOption", "OSD"));
  checkBox_DeviceName->setText(QCoreApplication::translate("WidgetSystemSetupOption", "Device Name"));
  checkBox_CameraName->setText(QCoreApplication::translate("WidgetSystemSetupOption", "Camera Name"));
  checkBox_CameraStatus->setText(QCoreApplication::translate("WidgetSystemSetupOption", "Camera Status"));
  checkBox_DateTime->setText(QCoreApplication::translate("WidgetSystemSetupOption", "Date/Time"));
  groupBox_2->setTitle(QCoreApplication::translate("WidgetSystemSetupOption", "Date/Time format"));
  label->setText(QCoreApplication::translate("WidgetSystemSetupOption", "Time Format :"));
  groupBox_3->setTitle(QCoreApplication::translate("WidgetSystemSetupOption", "Event View"));
  // The trailing space belongs to the source text that serves as the lookup key, so trimming it
  // would lose the translation.
  label_7->setText(QCoreApplication::translate("WidgetSystemSetupOption", "Duration of the event "));
  label_8->setText(QCoreApplication::translate("WidgetSystemSetupOption", "(Sec)"));
  label_12->setText(QCoreApplication::translate("WidgetSystemSetupOption", "Event Alarm"));
  checkBox_Beef->setText(QCoreApplication::translate("WidgetSystemSetupOption", "Beef"));
  checkBox_EnablePopup->setText(QCoreApplication::translate("WidgetSystemSetupOption", "Popup"));
  groupBox_5->setTitle(QCoreApplication::translate("WidgetSystemSetupOption", "Other"));
  label_9->setText(QCoreApplication::translate("WidgetSystemSetupOption", "Automatic Connection"));
  radioButton_AutoOn->setText(QCoreApplication::translate("WidgetSystemSetupOption", "On"));
  radioButton_AutoOff->setText(QCoreApplication::translate("WidgetSystemSetupOption", "Off"));
  label_10->setText(QCoreApplication::translate("WidgetSystemSetupOption", "Screen Change Time "));
  label_11->setText(QCoreApplication::translate("WidgetSystemSetupOption", "(Sec)"));
}
