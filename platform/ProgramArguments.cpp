/*
 * Hands Qt at most argv[0], followed by a null pointer, and decodes the other arguments into
 * m_words.
 */
#include "platform/ProgramArguments.h"

namespace platform {

ProgramArguments::ProgramArguments(int argc, char **argv)
    : m_argc(argc > 0 ? 1 : 0)
    , m_argv {argc > 0 ? argv[0] : nullptr, nullptr}
{
    for (int i = 1; i < argc; ++i)
        m_words << QString::fromLocal8Bit(argv[i]);
}

} // namespace platform
