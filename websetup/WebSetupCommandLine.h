#pragma once

#include <QString>
#include <QStringList>

namespace websetup {

struct WebSetupTarget
{
    QString title;
    QString name;
};

// The launcher hands the title after "-T" and the device name after "-N". A name with blanks arrives as
// several words (and a quoted word may hold runs of blanks): every word that is not a flag is appended,
// after one blank, to the field of the flag seen last, so the value comes back with single blanks.
// Flags compare with their letter case; "-t" is an ordinary word.
WebSetupTarget ParseCommandLine(const QStringList &words);

} // namespace websetup
