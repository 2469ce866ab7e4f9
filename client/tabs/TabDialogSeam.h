#pragma once

#include <QDialog>

#include <functional>

// Stands in for the operator of the tab dialogs in tests: while set, a dialog's exec() calls it instead of
// running modally; the function fills in the dialog's fields, presses its buttons and returns the result.
namespace TabDialogSeam {
using Answer = std::function<int(QDialog &)>;
void Set(Answer answer);
// The installed answer's result, or a modal run.
int Exec(QDialog &dialog, int (*modal)(QDialog &));
} // namespace TabDialogSeam
