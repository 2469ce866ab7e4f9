#pragma once

#include "fastrig_h264/forms/H264CommandLine.h"
#include "fastrig_h264/forms/H264Session.h"

#include <QDialog>

#include <functional>

class ModRegistry;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The start dialog of the H264 installer: model, video system and language. Started with a command line it
// confirms itself while loading and is never shown; a command line it refuses is reported, and the dialog is shown
// as without one.
class SelectModel : public QDialog
{
    Q_OBJECT
public:
    struct Environment
    {
        ModRegistry *registry = nullptr;
        int systemLanguageId = 0;
        QStringList args;                    // the command line without the program name
        std::function<QString()> stdinLine;  // the password line of "--password-stdin"
        QString noPasswordMarker = QStringLiteral("64823957");
    };

    explicit SelectModel(const Environment &environment, QWidget *parent = nullptr);

    // The start-up work; true when a command line confirmed the dialog at once.
    bool Load();
    // OK, Enter or the command line: stores the video system and reports the session.
    void Confirm();

    const H264Session &Session() const { return m_session; }
    static int ModelCodeAt(int position);

    QComboBox *Combo_Model() const { return m_model; }
    QRadioButton *Video_Type(int index) const { return index == 0 ? m_ntsc : m_pal; }

signals:
    void Confirmed(const H264Session &session);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void LoadLanguage();
    void Combo_Model_Click(int position);

    Environment m_env;
    H264Session m_session;
    QLabel *m_label;
    QComboBox *m_model;
    QGroupBox *m_frame;
    QRadioButton *m_ntsc;
    QRadioButton *m_pal;
    QPushButton *m_ok;
    QPushButton *m_close;
};
