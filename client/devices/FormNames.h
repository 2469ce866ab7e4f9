#pragma once

#include <QLatin1String>
#include <QString>

// The hand-written forms of this folder make each widget and layout and give it its object name in one expression.
namespace FormNames {

template <typename W> W *Named(W *w, const QString &name) {
  w->setObjectName(name);
  return w;
}

template <typename W> W *Named(W *w, const char *name) { return Named(w, QLatin1String(name)); }

}  // namespace FormNames
