#pragma once

#include <QBoxLayout>
#include <QLatin1String>
#include <QWidget>

// Small helpers the setup forms share: a widget or layout made with its object name.
namespace formbuilder {

template <typename W, typename... Args> W *Make(const char *name, Args &&...args) {
  auto *w = new W(std::forward<Args>(args)...);
  w->setObjectName(QLatin1String(name));
  return w;
}

// A row of widgets in a new horizontal layout appended to the column.
template <typename... Ws> QHBoxLayout *Row(QBoxLayout *column, const char *name, Ws *...widgets) {
  auto *row = Make<QHBoxLayout>(name);
  (row->addWidget(widgets), ...);
  column->addLayout(row);
  return row;
}

}  // namespace formbuilder
