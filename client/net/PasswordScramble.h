#pragma once

// The reversible form in which device passwords are kept in the device-list file. It hides a password from a
// casual glance only; it is not encryption. The key is the device id, so one password reads differently for
// different devices. A rotated byte is never zero when the original is not, so the output is again a
// zero-terminated string of the same length.
class PasswordScramble
{
public:
    // Rotates each byte of in (up to its zero byte) left by the table count of (key + i) mod 255 and writes it to
    // out[i]. No zero byte is written: callers pass a zero-filled buffer at least as long as the input.
    static void Scramble(const char *in, int key, char *out);
    // The same rotation to the right: Unscramble(Scramble(p, k), k) == p.
    static void Unscramble(const char *in, int key, char *out);
};
