#pragma once

#include <QString>

// What a transfer needs of its windows: the transfer window (caption, progress, closing) and message boxes. The
// forms implement it; tests script it.
class TransferUi
{
public:
    virtual ~TransferUi() = default;
    virtual void SetCaption(int textId) = 0;
    virtual void ShowProgress(int value, int maximum) = 0;
    // Closes the transfer window; a message, when there is one, follows.
    virtual void CloseTransfer() = 0;
    virtual void ShowMessage(int textId) = 0;
    virtual void ShowText(const QString &text) = 0;
    // The question of a refusal: first line, second line, title; true for Yes.
    virtual bool AskYesNo(int firstId, int secondId, int titleId) = 0;
};
