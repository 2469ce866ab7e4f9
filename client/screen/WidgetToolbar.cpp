/*
 * Lays out a row of push buttons from one table and controls which of them can be used. Each
 * button has a governing right in the table: the authority setters store a right in m_rights and
 * switch buttons at once, while SetButtonChecked() and SetButtonEnabled() act only if that right
 * is held. The audio and microphone buttons also carry a level meter, kept in place by an event
 * filter on the button.
 */
#include "client/screen/WidgetToolbar.h"

#include "client/screen/QAudioDisplay.h"
#include "client/screen/ViewControlsLog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpacerItem>

#include <algorithm>
#include <utility>

namespace {

struct ButtonSpec {
  const char *objectName;
  const char *text;
  const char *toolTip;
  WidgetToolbar::Right right;
};

// Indexed by Button, so the rows must stand in the order of that enum. The strings are only marked
// for translation here, under the context tr() uses in Retranslate(), so the lookup happens at run
// time and can be repeated when the language changes.
const ButtonSpec kButtons[WidgetToolbar::ButtonCount] = {
    {"m_pBtnConnectAll", QT_TRANSLATE_NOOP("WidgetToolbar", "Connect All"),
     QT_TRANSLATE_NOOP("WidgetToolbar", "Connect All"), WidgetToolbar::LiveRight},
    {"m_pBtnDisconnectAll", QT_TRANSLATE_NOOP("WidgetToolbar", "Disconnect All"),
     QT_TRANSLATE_NOOP("WidgetToolbar", "Disconnect All"), WidgetToolbar::LiveRight},
    {"m_pBtnSystemSetup", QT_TRANSLATE_NOOP("WidgetToolbar", "System Setup"),
     QT_TRANSLATE_NOOP("WidgetToolbar", "System Setup"), WidgetToolbar::SetupRight},
    {"m_pBtnDeviceManager", QT_TRANSLATE_NOOP("WidgetToolbar", "Device Manager"),
     QT_TRANSLATE_NOOP("WidgetToolbar", "Device Manager"), WidgetToolbar::SetupRight},
    {"m_pBtnAudioControl", QT_TRANSLATE_NOOP("WidgetToolbar", "Audio Control"),
     QT_TRANSLATE_NOOP("WidgetToolbar", "Audio Control"), WidgetToolbar::LiveRight},
    {"m_pBtnMicControl", QT_TRANSLATE_NOOP("WidgetToolbar", "Mic"), QT_TRANSLATE_NOOP("WidgetToolbar", "Mic"),
     WidgetToolbar::LiveRight},
    {"m_pBtnImageSave", QT_TRANSLATE_NOOP("WidgetToolbar", "Save Image"),
     QT_TRANSLATE_NOOP("WidgetToolbar", "Save Image"), WidgetToolbar::RecordDataRight},
    {"m_pBtnAVISave", QT_TRANSLATE_NOOP("WidgetToolbar", "Save Avi"), QT_TRANSLATE_NOOP("WidgetToolbar", "Save Avi"),
     WidgetToolbar::RecordDataRight},
    {"m_pBtnScheduleBackup", QT_TRANSLATE_NOOP("WidgetToolbar", "schedule"),
     QT_TRANSLATE_NOOP("WidgetToolbar", "Schedule Backup"), WidgetToolbar::BackupRight},
    {"m_pBtnRemoteSearch", QT_TRANSLATE_NOOP("WidgetToolbar", "Search"),
     QT_TRANSLATE_NOOP("WidgetToolbar", "Remote Search"), WidgetToolbar::RemoteSearchRight},
    {"m_pBtnRemoteSetup", QT_TRANSLATE_NOOP("WidgetToolbar", "Setup"),
     QT_TRANSLATE_NOOP("WidgetToolbar", "Remote Setup"), WidgetToolbar::RemoteSetupRight},
    {"m_pBtnRemoteBackup", QT_TRANSLATE_NOOP("WidgetToolbar", "Remote Backup Title"),
     QT_TRANSLATE_NOOP("WidgetToolbar", "Remote Backup"), WidgetToolbar::BackupRight},
};

constexpr int kMeterFullScale = 99;
// Used for the meter's place and for the room kept beside the text, so both follow a change.
constexpr int kMeterWidth = 5;

}  // namespace

// Order matters: the meters are children of two buttons and Retranslate() walks the whole of
// m_buttons, so the buttons come first.
WidgetToolbar::WidgetToolbar(QWidget *parent) : QDialog(parent) {
  // A dialog with a parent would be a window of its own; the tool bar lives inside the pane.
  setWindowFlags(Qt::Widget);
  if (objectName().isEmpty()) {
    setObjectName(QStringLiteral("WidgetToolbar"));
  }
  resize(960, 60);
  setMinimumSize(0, 60);
  setBaseSize(0, 60);
  m_layout = new QHBoxLayout(this);
  m_layout->setSpacing(2);
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setObjectName(QStringLiteral("horizontalLayout"));

  for (int i = 0; i < ButtonCount; ++i) {
    auto *button = new QPushButton(this);
    button->setObjectName(QLatin1String(kButtons[i].objectName));
    m_buttons[i] = button;
    m_layout->addWidget(button);
    // These two start disabled, and granting the live right does not enable them; that takes
    // SetButtonEnabled().
    if (i == AudioControl || i == MicControl) {
      button->setCheckable(true);
      button->setEnabled(false);
    }
    // Hidden but still created, so its index in m_buttons stays valid for the loops and setters.
    if (i == ScheduleBackup) {
      button->hide();
    }
  }
  m_audioMeter = AddMeter(m_buttons[AudioControl], 255, 255, 0);
  m_micMeter = AddMeter(m_buttons[MicControl], 255, 0, 0);
  m_buttons[ImageSave]->setEnabled(false);
  m_buttons[AVISave]->setEnabled(false);
  Retranslate(false);

  // Last in the row, the spacer takes the spare width and keeps the buttons to the left.
  m_spacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  m_layout->addItem(m_spacer);
}

QAudioDisplay *WidgetToolbar::AddMeter(QPushButton *button, int r, int g, int b) {
  auto *meter = new QAudioDisplay(button);
  meter->SetBarColor(r, g, b);
  meter->SetMaxLevel(kMeterFullScale);
  // The meter stands at the button's right edge, in the padding the style sheet leaves there, whatever width the
  // button's text gives it.
  button->installEventFilter(this);
  return meter;
}

bool WidgetToolbar::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::Resize) {
    for (auto [button, meter] : {std::pair{m_buttons[AudioControl], m_audioMeter}, std::pair{m_buttons[MicControl], m_micMeter}}) {
      if (watched == button && meter) {
        // A 120 x 40 button puts the meter at x = 120 - 5 - 3 = 112, y = 3, 5 wide and 34 high.
        // The lower bound keeps the height at 1 for a button of 6 pixels or less.
        meter->setGeometry(button->width() - kMeterWidth - 3, 3, kMeterWidth, std::max(button->height() - 6, 1));
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

WidgetToolbar::Right WidgetToolbar::GoverningRight(Button b) { return kButtons[b].right; }

// Dropped without the governing right. Only the audio and microphone buttons are made checkable,
// so on the others setChecked() does nothing.
void WidgetToolbar::SetButtonChecked(Button b, bool checked) {
  if (m_rights[GoverningRight(b)]) {
    m_buttons[b]->setChecked(checked);
  }
}

// Without the right, a request to disable is dropped as well as one to enable.
void WidgetToolbar::SetButtonEnabled(Button b, bool enabled) {
  if (m_rights[GoverningRight(b)]) {
    m_buttons[b]->setEnabled(enabled);
  }
}

void WidgetToolbar::SetSetupAuthority(bool b) {
  m_rights[SetupRight] = b;
  m_buttons[SystemSetup]->setEnabled(b);
  m_buttons[DeviceManager]->setEnabled(b);
}

void WidgetToolbar::SetLiveAuthority(bool b) {
  m_rights[LiveRight] = b;
  m_buttons[ConnectAll]->setEnabled(b);
  m_buttons[DisconnectAll]->setEnabled(b);
  if (!b) {
    // The Mic button is left as it is: the main window ends a running talk itself.
    m_buttons[AudioControl]->setEnabled(false);
    // Schedule Backup is governed by BackupRight but goes off with the live right as well.
    // Granting the live right does not bring it back; SetBackupAuthority(true) does.
    m_buttons[ScheduleBackup]->setEnabled(false);
  }
}

void WidgetToolbar::SetRemoteSearchAuthority(bool b) {
  m_rights[RemoteSearchRight] = b;
  m_buttons[RemoteSearch]->setEnabled(b);
}

void WidgetToolbar::SetRemoteSetupAuthority(bool b) {
  m_rights[RemoteSetupRight] = b;
  m_buttons[RemoteSetup]->setEnabled(b);
}

void WidgetToolbar::SetBackupAuthority(bool b) {
  m_rights[BackupRight] = b;
  m_buttons[RemoteBackup]->setEnabled(b);
  m_buttons[ScheduleBackup]->setEnabled(b);
}

void WidgetToolbar::SetRecordDataAuthority(bool b) {
  m_rights[RecordDataRight] = b;
  m_buttons[ImageSave]->setEnabled(b);
  m_buttons[AVISave]->setEnabled(b);
}

void WidgetToolbar::SetAudioLevel(int level) { m_audioMeter->SetLevel(level); }

void WidgetToolbar::SetMicLevel(int level) { m_micMeter->SetLevel(level); }

void WidgetToolbar::Retranslate(bool afterLanguageChange) {
  setWindowTitle(tr("Dialog"));
  for (int i = 0; i < ButtonCount; ++i) {
    m_buttons[i]->setToolTip(tr(kButtons[i].toolTip));
  }
  for (int i = 0; i < ButtonCount; ++i) {
    m_buttons[i]->setText(tr(kButtons[i].text));
  }
  // Must follow the loops, since it replaces the tooltip and text they have just taken from the
  // table.
  if (afterLanguageChange) {
    m_buttons[DeviceManager]->setToolTip(tr("Device Setup Manager"));
    m_buttons[DeviceManager]->setText(tr("Device Setup Manager"));
  }
  // Room for a meter on either side of the centred text, so that no style lets the text run under it.
  for (Button b : {AudioControl, MicControl}) {
    QPushButton *button = m_buttons[b];
    // A text 60 pixels wide asks for 60 + 2 * (5 + 6) = 82. Centred, it ends at 71 and the meter
    // starts at 82 - 5 - 3 = 74, so 3 pixels stay free between them. A larger size hint from the
    // style wins.
    button->setMinimumWidth(std::max(button->sizeHint().width(),
                                     button->fontMetrics().horizontalAdvance(button->text()) + 2 * (kMeterWidth + 6)));
  }
}

void WidgetToolbar::changeEvent(QEvent *event) {
  if (event->type() == QEvent::LanguageChange) {
    Retranslate(true);
  }
  QDialog::changeEvent(event);
}

void WidgetToolbar::keyPressEvent(QKeyEvent *event) {
  // Embedded in the pane, the dialog must not close on Escape or press a default button on Enter.
  qCDebug(lcViewControls) << "WidgetToolbar::keyPressEvent";
  // Accepting also stops the key from travelling on to the parent widgets.
  event->accept();
}
