#pragma once

#include <QStringList>

// Paths given on the command line wrapped in "[" and "]", rejoined with single blanks when the shell
// split them into several words. An unterminated bracketed path at the end is dropped.
namespace ArgvCollector {

QStringList Collect(const QStringList &words);

} // namespace ArgvCollector
