#pragma once

#include <QString>

namespace platform {

// The one line a parent process hands a setup program on its standard input (a password or a login URL),
// so that it never shows up on a command line. The line is UTF-8 and ends at the first line feed or at the
// end of the input; a carriage return before the line feed is dropped; no line gives an empty text.
class StdinLine
{
public:
    // Reads standard input, but nothing at all when it is a terminal: a program started by hand from a
    // shell must not sit waiting for a line nobody knows to type.
    static QString read();

    // Reads from an open descriptor (a pipe or a file); exposed for tests.
    static QString readFrom(int fd);

    // A line longer than this is cut: nothing legitimate comes close, and a runaway writer must not
    // make us allocate without bound.
    static constexpr qsizetype MaxBytes = 64 * 1024;
};

} // namespace platform
