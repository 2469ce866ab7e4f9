/*
 * Builds the installers' fixed-size start dialog and holds the behaviour its subclasses share. OK
 * and Enter both end in the subclass's Confirm, while Close leaves the application's event loop.
 * The video choice lives only in the two radio buttons, which VideoType reads and SelectVideoType
 * sets. A subclass calls CheckLanguageLibrary to put the dialog into the start language or to show
 * why that cannot be done.
 */
#include "fastrig_common/forms/StartDialog.h"

#include "fastrig_common/LanguageTable.h"
#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/FormMessages.h"
#include "fastrig_common/forms/FormWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using FormWindow::Twips;

StartDialog::StartDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SelectModel"));
    setWindowTitle(tr("Select Model"));
    FormLanguage::SetTag(this, 238);
    m_label = new QLabel(tr("Model"), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    FormLanguage::SetTag(m_label, 235);
    m_model = new QComboBox(this);
    m_model->setObjectName(QStringLiteral("Combo_Model"));
    m_frame = new QGroupBox(tr("Video Type"), this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    FormLanguage::SetTag(m_frame, 236);
    // The two options share the frame as parent, so Qt makes them exclude each other. Neither is
    // checked here; until one is, VideoType answers 0.
    m_ntsc = new QRadioButton(QStringLiteral("NTSC"), m_frame);
    m_ntsc->setObjectName(QStringLiteral("Video_Type(0)"));
    m_pal = new QRadioButton(QStringLiteral("PAL"), m_frame);
    m_pal->setObjectName(QStringLiteral("Video_Type(1)"));
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmd_OK"));
    FormLanguage::SetTag(m_ok, 233);
    m_close = new QPushButton(tr("Close"), this);
    m_close->setObjectName(QStringLiteral("cmd_Close"));
    FormLanguage::SetTag(m_close, 237);
    // With auto-default on, Enter on a focused Close button would click it and end the program.
    // Switched off, the key reaches keyPressEvent and confirms.
    m_ok->setAutoDefault(false);
    m_close->setAutoDefault(false);

    m_label->setGeometry(Twips(240), Twips(300), Twips(1000), Twips(315));
    m_model->setGeometry(Twips(1320), Twips(240), Twips(3300), Twips(375));
    m_frame->setGeometry(Twips(240), Twips(840), Twips(4380), Twips(855));
    m_ntsc->setGeometry(Twips(480), Twips(360), Twips(1500), Twips(315));
    m_pal->setGeometry(Twips(2400), Twips(360), Twips(1500), Twips(315));
    m_ok->setGeometry(Twips(1080), Twips(1920), Twips(1500), Twips(495));
    m_close->setGeometry(Twips(2880), Twips(1920), Twips(1500), Twips(495));
    FormWindow::FixAndCentre(this, 4920, 2700);

    connect(m_ok, &QPushButton::clicked, this, &StartDialog::Confirm);
    // Ends the event loop with code 0 instead of only rejecting the dialog.
    connect(m_close, &QPushButton::clicked, this, [] { QApplication::exit(0); });
}

int StartDialog::VideoType() const { return m_pal->isChecked() ? 1 : 0; }

// Any value but 0 selects PAL, so 2 is read back by VideoType as 1.
void StartDialog::SelectVideoType(int videoType) { (videoType == 0 ? m_ntsc : m_pal)->setChecked(true); }

void StartDialog::keyPressEvent(QKeyEvent *event)
{
    // Key_Return is the main key and Key_Enter the keypad's. Returning here keeps QDialog from
    // handling the key as well; others, Escape among them, keep their QDialog meaning.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Confirm();
        return;
    }
    QDialog::keyPressEvent(event);
}

int StartDialog::CheckLanguageLibrary(int languageId, const std::function<QString(int)> &errorText)
{
    const LanguageRow *row = LanguageTable::ById(languageId);
    // The row is dereferenced below, so an unknown id has to leave first.
    if (!row)
        return -1;
    if (FormLanguage::LibraryPresent(*row)) {
        FormLanguage::ApplyLanguage(languageId, this);
        return 1;
    }
    // An empty errorText function tests false, which selects the shared message.
    FormMessages::Show(this, errorText ? errorText(languageId) : FormLanguage::LoadErrorText(*row));
    return 0;
}
