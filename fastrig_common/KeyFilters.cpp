/*
 * Judges single key codes for text boxes, and apart from that whether a finished text is a dotted
 * address; the address key filter lets digits and dots through in any order, so only the text
 * check settles the form.
 */
#include "fastrig_common/KeyFilters.h"

#include <QStringList>

namespace KeyFilters {

namespace {
constexpr int kBackspace = 8;
bool digit(int k) { return k >= '0' && k <= '9'; }
bool letter(int k) { return (k >= 'a' && k <= 'z') || (k >= 'A' && k <= 'Z'); }
} // namespace

bool IsTextKey(int key)
{
    static const QString punctuation = QStringLiteral("-+=()/.#$_@; ");
    // The range test comes before the conversion to QChar, so codes outside 1 to 127 are refused
    // without a look at the punctuation.
    return key == kBackspace || digit(key) || letter(key)
        || (key > 0 && key < 128 && punctuation.contains(QChar(key)));
}

bool IsDigitKey(int key) { return key == kBackspace || digit(key); }
bool IsUserNameKey(int key) { return key == kBackspace || digit(key) || letter(key) || key == '_'; }
bool IsIPAddressKey(int key) { return key == kBackspace || digit(key) || key == '.'; }
bool IsAlphaNumKey(int key) { return key == kBackspace || digit(key) || letter(key); }
bool IsPasswordDigitKey(int key) { return key == kBackspace || (key >= '1' && key <= '8'); }

bool IsIPAddressText(const QString &text)
{
    if (text.isEmpty())
        return true;
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &p : parts) {
        if (p.isEmpty() || p.size() > 3)
            return false;
        for (QChar c : p)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        // Three digits at most cannot overflow an int; 255 passes, 256 fails, and "010" counts as
        // decimal 10.
        if (p.toInt() > 255)
            return false;
    }
    return true;
}

} // namespace KeyFilters
