/*
 * Shows a running transfer in one TransmitForm, built on first use, and its results in message
 * boxes. Opening, captions and progress all go through form(), so whichever comes first creates
 * the window. CloseTransfer drops it, and the next transfer builds another with the language set
 * by then.
 */
#include "fastrig_common/forms/FormTransferUi.h"
#include "fastrig_common/forms/TransmitForm.h"

#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/FormMessages.h"
#include "fastrig_common/forms/TransmitForm.h"

FormTransferUi::FormTransferUi(QWidget *owner, int launchFlag) : m_owner(owner), m_launchFlag(launchFlag) {}

FormTransferUi::~FormTransferUi()
{
    // The QPointer is null if Qt has already destroyed the window, and the delete then does
    // nothing.
    delete m_form;
}

void FormTransferUi::SetLanguage(int languageId, bool loaded)
{
    m_languageId = languageId;
    m_loaded = loaded;
}

TransmitForm *FormTransferUi::form()
{
    if (!m_form) {
        m_form = new TransmitForm(m_launchFlag, m_languageId, m_loaded, m_owner);
        // The window manager can close the window although it has no close box; a transfer left running behind it
        // would refuse every later Read and Write.
        QObject::connect(m_form, &QDialog::finished, m_form, [this] {
            if (m_onClosed)
                m_onClosed();
        });
    }
    return m_form;
}

void FormTransferUi::Open()
{
    form()->open();
}

bool FormTransferUi::IsOpen() const { return m_form && m_form->isVisible(); }

void FormTransferUi::SetCaption(int textId) { form()->SetCaption(FormLanguage::Text(textId, m_languageId)); }

void FormTransferUi::ShowProgress(int value, int maximum) { form()->SetProgress(value, maximum); }

void FormTransferUi::CloseTransfer()
{
    if (m_form) {
        // Hiding does not emit finished, so a normal end never runs m_onClosed. The deletion waits
        // for the event loop because this call may come from inside the window's own signal.
        m_form->hide();
        m_form->deleteLater(); // the next transfer gets a fresh window
        m_form = nullptr;
    }
}

void FormTransferUi::ShowMessage(int textId)
{
    // The hook must come first, as the message box holds this call until it is answered.
    if (m_beforeMessage)
        m_beforeMessage(textId);
    FormMessages::Show(m_owner, FormLanguage::Text(textId, m_languageId));
}

void FormTransferUi::ShowText(const QString &text) { FormMessages::Show(m_owner, text); }

bool FormTransferUi::AskYesNo(int firstId, int secondId, int titleId)
{
    return FormMessages::AskYesNo(m_owner,
                                  FormLanguage::Text(firstId, m_languageId) + QLatin1Char('\n')
                                      + FormLanguage::Text(secondId, m_languageId),
                                  FormLanguage::Text(titleId, m_languageId));
}
