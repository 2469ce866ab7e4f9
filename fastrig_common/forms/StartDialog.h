#pragma once

#include <QDialog>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The controls and rules an installer's start dialog "SelectModel" shares: the model list, the video-system
// options, OK (also Enter anywhere in the dialog) and Close (ends the program at once), and the check of the
// start language's text library.
class StartDialog : public QDialog
{
    Q_OBJECT
public:
    explicit StartDialog(QWidget *parent = nullptr);

    QComboBox *Combo_Model() const { return m_model; }
    QRadioButton *Video_Type(int index) const { return index == 0 ? m_ntsc : m_pal; }
    // The video system the options show: 0 NTSC, 1 PAL.
    int VideoType() const;
    void SelectVideoType(int videoType);

    // OK: the program's own confirmation.
    virtual void Confirm() = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Checks the text library of a language id: 1 when present (the dialog takes its texts), 0 when missing (its
    // load-error text is shown: `errorText`, or the shared one), -1 for an id of no known language (nothing done).
    int CheckLanguageLibrary(int languageId, const std::function<QString(int languageId)> &errorText = {});

private:
    QLabel *m_label;
    QComboBox *m_model;
    QGroupBox *m_frame;
    QRadioButton *m_ntsc;
    QRadioButton *m_pal;
    QPushButton *m_ok;
    QPushButton *m_close;
};
