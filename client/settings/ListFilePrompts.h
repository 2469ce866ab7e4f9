#pragma once

#include <QString>

#include <functional>

namespace settings {

// How the list-file loaders talk to the operator. The main window fills these with its message
// boxes; headless callers and tests supply their own. An unset confirm declines, so nothing is
// converted without an answer.
struct ListFilePrompts
{
    std::function<bool(const QString &question)> confirm; // true for OK
    std::function<void(const QString &message)> inform;

    bool ask(const QString &question) const { return confirm && confirm(question); }
    void tell(const QString &message) const
    {
        if (inform)
            inform(message);
    }
};

} // namespace settings
