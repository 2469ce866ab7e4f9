/*
 * Holds one answer for the whole process in a function-local static; Set with an empty function
 * restores the modal run.
 */
#include "client/tabs/TabDialogSeam.h"

namespace {

TabDialogSeam::Answer &installed()
{
    static TabDialogSeam::Answer answer;
    return answer;
}

} // namespace

namespace TabDialogSeam {

void Set(Answer answer)
{
    installed() = std::move(answer);
}

int Exec(QDialog &dialog, int (*modal)(QDialog &))
{
    return installed() ? installed()(dialog) : modal(dialog);
}

} // namespace TabDialogSeam
