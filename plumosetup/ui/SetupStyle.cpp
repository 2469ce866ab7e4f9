/*
 * Builds the editor's fonts from a language code, height and weight.
 */
#include "plumosetup/ui/SetupStyle.h"

namespace SetupStyle {

QString fontFamily(int language)
{
    switch (language) {
    case 1:
        return QStringLiteral("Noto Sans CJK JP");
    case 2:
        return QStringLiteral("Noto Sans CJK KR");
    default:
        return QStringLiteral("DejaVu Sans");
    }
}

QFont font(int language, int pixelHeight, bool heavy)
{
    QFont f;
    // Qt tries the families in order, so a missing face falls through to the next.
    f.setFamilies({fontFamily(language), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Sans Serif")});
    // A pixel size keeps text independent of the screen's DPI.
    f.setPixelSize(pixelHeight);
    f.setWeight(heavy ? QFont::Black : QFont::Normal);
    return f;
}

}
