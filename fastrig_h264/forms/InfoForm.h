/*
 * Declares an information dialog that gets its texts and language state through Options at
 * construction, and overrides the show event; a launch flag is its one stored member.
 */
#pragma once

#include <QDialog>

// The information box: the program's icon, name and version.
class InfoForm : public QDialog
{
    Q_OBJECT
public:
    struct Options
    {
        QString program = QStringLiteral("Fastrig_H264");
        QString version = QStringLiteral("(Ver 1.12)");
        int launchFlag = 1;
        int languageId = 0;
        bool languageLoaded = false;
    };

    explicit InfoForm(const Options &options, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_launchFlag;
};
