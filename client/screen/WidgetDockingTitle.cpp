/*
 * Builds the title bar as nested boxes: the widget holds a main widget, which holds a frame with
 * the label and the buttons in one row. It only shows the buttons and switches their visibility;
 * the owner connects to them through the getters and reports its state with SetFloatState(). The
 * names of the main widget and the frame are the ones VMDockWidget's style sheets select.
 */
#include "client/screen/WidgetDockingTitle.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

// Holds plain pointers: the widgets and layouts belong to their Qt parents, so deleting the Form
// frees none of them.
struct WidgetDockingTitle::Form {
  QHBoxLayout *horizontalLayout = nullptr;
  QWidget *widgetDockingTitleMain = nullptr;
  QHBoxLayout *horizontalLayout_2 = nullptr;
  QFrame *frameDockTitle = nullptr;
  QHBoxLayout *horizontalLayout_3 = nullptr;
  QLabel *labelTitle = nullptr;
  QPushButton *pushButton_DockDocking = nullptr;
  QPushButton *pushButton_DockFloat = nullptr;
  QPushButton *pushButton_DockRestore = nullptr;
  QPushButton *pushButton_DockMax = nullptr;
  QPushButton *pushButton_DockHide = nullptr;
};

namespace {

// Passing the owner to the constructor installs the row as that widget's layout, so call it once
// per widget.
QHBoxLayout *MakeRow(QWidget *owner, const char *name, int spacing, int margin) {
  auto *layout = new QHBoxLayout(owner);
  layout->setObjectName(QLatin1String(name));
  layout->setSpacing(spacing);
  layout->setContentsMargins(margin, margin, margin, margin);
  return layout;
}

QPushButton *MakeTitleButton(QFrame *frame, QHBoxLayout *row, const char *name) {
  auto *button = new QPushButton(frame);
  button->setObjectName(QLatin1String(name));
  // At a bar height of 30 the two nested rows take 2 * 3 and 2 * 2 pixels of margin, leaving 20
  // less the frame's border for the button's 16.
  button->setFixedSize(32, 16);
  // Title buttons must not take the focus (and the Enter key) from the dock's content.
  button->setFocusPolicy(Qt::NoFocus);
  row->addWidget(button);
  return button;
}

}  // namespace

WidgetDockingTitle::WidgetDockingTitle(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Form>()) {
  if (objectName().isEmpty()) {
    setObjectName(QStringLiteral("WidgetDockingTitle"));
  }
  resize(773, 30);
  QFont f = font();
  f.setFamily(QStringLiteral("Verdana"));
  setFont(f);
  setStyleSheet(QString());
  Form &ui = *m_ui;
  ui.horizontalLayout = MakeRow(this, "horizontalLayout", 0, 0);
  ui.widgetDockingTitleMain = new QWidget(this);
  ui.widgetDockingTitleMain->setObjectName(QStringLiteral("widgetDockingTitleMain"));
  ui.horizontalLayout->addWidget(ui.widgetDockingTitleMain);
  ui.horizontalLayout_2 = MakeRow(ui.widgetDockingTitleMain, "horizontalLayout_2", 3, 3);
  ui.frameDockTitle = new QFrame(ui.widgetDockingTitleMain);
  ui.frameDockTitle->setObjectName(QStringLiteral("frameDockTitle"));
  ui.frameDockTitle->setFrameShape(QFrame::StyledPanel);
  ui.frameDockTitle->setFrameShadow(QFrame::Raised);
  ui.horizontalLayout_2->addWidget(ui.frameDockTitle);
  ui.horizontalLayout_3 = MakeRow(ui.frameDockTitle, "horizontalLayout_3", 2, 2);
  ui.labelTitle = new QLabel(ui.frameDockTitle);
  ui.labelTitle->setObjectName(QStringLiteral("labelTitle"));
  ui.labelTitle->setLineWidth(0);
  ui.labelTitle->setText(QStringLiteral("TextLabel"));
  // The expanding label takes the spare width, which keeps the fixed-size buttons at the right
  // end, in the order they are added below.
  ui.labelTitle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  ui.horizontalLayout_3->addWidget(ui.labelTitle);
  ui.pushButton_DockDocking = MakeTitleButton(ui.frameDockTitle, ui.horizontalLayout_3, "pushButton_DockDocking");
  ui.pushButton_DockFloat = MakeTitleButton(ui.frameDockTitle, ui.horizontalLayout_3, "pushButton_DockFloat");
  ui.pushButton_DockRestore = MakeTitleButton(ui.frameDockTitle, ui.horizontalLayout_3, "pushButton_DockRestore");
  ui.pushButton_DockMax = MakeTitleButton(ui.frameDockTitle, ui.horizontalLayout_3, "pushButton_DockMax");
  ui.pushButton_DockHide = MakeTitleButton(ui.frameDockTitle, ui.horizontalLayout_3, "pushButton_DockHide");
  setWindowTitle(tr("Form"));

  // Holds until the first SetFloatState(), which VMDockWidget triggers at the end of its
  // constructor.
  ui.pushButton_DockRestore->setVisible(true);
  ui.pushButton_DockMax->setVisible(false);
  ui.pushButton_DockFloat->setVisible(true);
  ui.pushButton_DockDocking->setVisible(false);
}

// Defined here, where Form is complete, because unique_ptr needs the full type to delete it.
WidgetDockingTitle::~WidgetDockingTitle() = default;

void WidgetDockingTitle::SetTitle(const QString &title) { m_ui->labelTitle->setText(title); }

QString WidgetDockingTitle::Title() const { return m_ui->labelTitle->text(); }

// Docked leaves Float and Hide visible; floating leaves Max, Docking and Hide. Restore goes off in
// both cases, and VMDockWidget's maximize and restore slots swap it with Max afterwards.
void WidgetDockingTitle::SetFloatState(bool bFloat) {
  m_ui->pushButton_DockRestore->setVisible(false);
  m_ui->pushButton_DockMax->setVisible(bFloat);
  m_ui->pushButton_DockFloat->setVisible(!bFloat);
  m_ui->pushButton_DockDocking->setVisible(bFloat);
}

QPushButton *WidgetDockingTitle::GetBtnDockDocking() const { return m_ui->pushButton_DockDocking; }
QPushButton *WidgetDockingTitle::GetBtnDockFloat() const { return m_ui->pushButton_DockFloat; }
QPushButton *WidgetDockingTitle::GetBtnDockRestore() const { return m_ui->pushButton_DockRestore; }
QPushButton *WidgetDockingTitle::GetBtnDockMax() const { return m_ui->pushButton_DockMax; }
QPushButton *WidgetDockingTitle::GetBtnDockHide() const { return m_ui->pushButton_DockHide; }

void WidgetDockingTitle::changeEvent(QEvent *event) {
  // Only the window title is translated here; the label keeps the text given to SetTitle().
  if (event->type() == QEvent::LanguageChange) {
    setWindowTitle(tr("Form"));
  }
  QWidget::changeEvent(event);
}
