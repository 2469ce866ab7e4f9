#pragma once

#include <QDockWidget>

class QVBoxLayout;
class WidgetDockingTitle;

// Every dock of the main client: a QDockWidget with its own title bar and a vertical content layout.
// The hosts set title, sizes, areas and features and add the content.
class VMDockWidget : public QDockWidget {
  Q_OBJECT

public:
  explicit VMDockWidget(QWidget *parent = nullptr);

  void SetTitle(const QString &title);
  void AddWidget(QWidget *widget);
  void SetContentsMargins(int left, int top, int right, int bottom);
  void SetSpacing(int spacing);

  WidgetDockingTitle *TitleBar() const { return m_pDockTitle; }
  QWidget *Content() const { return m_pWidgetCentrol; }
  QVBoxLayout *ContentLayout() const { return m_pLayoutCentrol; }

  static QString FloatingStyleSheet(const QString &programFolder);
  static QString DockedStyleSheet();

public slots:
  void sl_DockHideEvent();
  void sl_DockFloatEvent();
  void sl_DockDockingEvent();
  void sl_DockMaximizeEvent();
  void sl_DockRestoreEvent();
  void sl_TopLevelChangedEvent(bool bFloat);

protected:
  void closeEvent(QCloseEvent *event) override;

private:
  QString m_programFolder;
  WidgetDockingTitle *m_pDockTitle = nullptr;
  QWidget *m_pWidgetCentrol = nullptr;
  QVBoxLayout *m_pLayoutCentrol = nullptr;
};
