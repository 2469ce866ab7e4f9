#pragma once

#include <QString>

// Key filters of the installers' text boxes: each takes the character code of a pressed key (8 for backspace) and
// accepts it or not. Backspace passes every filter.
namespace KeyFilters {

bool IsTextKey(int key);      // letters, digits, blank and - + = ( ) / . # $ _ @ ;
bool IsDigitKey(int key);     // digits
bool IsUserNameKey(int key);  // letters, digits and _
bool IsIPAddressKey(int key); // digits and .
bool IsAlphaNumKey(int key);  // letters and digits
bool IsPasswordDigitKey(int key); // the digits 1 to 8, the only ones a recorder's keypad password has

// The empty text, or exactly four dot-separated parts of one to three digits each, 0 to 255.
bool IsIPAddressText(const QString &text);

} // namespace KeyFilters
