#pragma once

#include <QWidget>
#include <memory>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;

// The title bar of every dock: the dock's title and five small buttons whose visibility follows the
// dock's state. Presses on the bar itself fall through to QDockWidget, so dragging still works.
class WidgetDockingTitle : public QWidget {
  Q_OBJECT

public:
  explicit WidgetDockingTitle(QWidget *parent = nullptr);
  ~WidgetDockingTitle() override;

  void SetTitle(const QString &title);
  void SetFloatState(bool bFloat);
  QString Title() const;

  QPushButton *GetBtnDockDocking() const;
  QPushButton *GetBtnDockFloat() const;
  QPushButton *GetBtnDockRestore() const;
  QPushButton *GetBtnDockMax() const;
  QPushButton *GetBtnDockHide() const;

protected:
  void changeEvent(QEvent *event) override;

private:
  struct Form;
  std::unique_ptr<Form> m_ui;
};
