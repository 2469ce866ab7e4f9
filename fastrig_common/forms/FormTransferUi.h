#pragma once

#include "fastrig_common/TransferUi.h"

#include <QPointer>

#include <functional>

class QWidget;
#include "fastrig_common/forms/TransmitForm.h"

// The transfer's windows on screen: the transfer window while it runs, message boxes when it ends.
class FormTransferUi : public TransferUi
{
public:
    FormTransferUi(QWidget *owner, int launchFlag);
    ~FormTransferUi() override;

    void SetLanguage(int languageId, bool loaded);
    // Runs before a message of the transfer is shown (the main window refreshes its pages after a read).
    void SetBeforeMessage(std::function<void(int textId)> hook) { m_beforeMessage = std::move(hook); }
    // Runs when the operator closes the transfer window (the transfer must end with it).
    void SetOnClosed(std::function<void()> hook) { m_onClosed = std::move(hook); }

    // Opens the transfer window (modal to the program, not blocking the caller).
    void Open();
    bool IsOpen() const;
    TransmitForm *Window() const { return m_form; }

    void SetCaption(int textId) override;
    void ShowProgress(int value, int maximum) override;
    void CloseTransfer() override;
    void ShowMessage(int textId) override;
    void ShowText(const QString &text) override;
    bool AskYesNo(int firstId, int secondId, int titleId) override;

private:
    TransmitForm *form();

    QWidget *m_owner;
    int m_launchFlag;
    int m_languageId = 0;
    bool m_loaded = false;
    QPointer<TransmitForm> m_form;
    std::function<void(int)> m_beforeMessage;
    std::function<void()> m_onClosed;
};
