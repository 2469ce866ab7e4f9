#pragma once

#include <QStringList>

class CDialogSetupBase;

// The option lists the event pages share, in the page's language.
namespace EventChoices {
QStringList offOn(const CDialogSetupBase& page);
QStringList contacts(); // "N / O", "N / C"
QStringList channels(const CDialogSetupBase& page);
QStringList sensors(const CDialogSetupBase& page);
// "%d Sec" from `first` seconds in steps of `step`, `count` choices.
QStringList seconds(const CDialogSetupBase& page, int first, int step, int count);
int sensorCount(const CDialogSetupBase& page);
}
