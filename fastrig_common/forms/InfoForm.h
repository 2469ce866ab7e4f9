#pragma once

#include <QDialog>
#include <QPoint>

// The information box of an installer: the program's icon, name and version, a line about it and OK.
class InfoForm : public QDialog
{
    Q_OBJECT
public:
    struct Options
    {
        QString program = QStringLiteral("Fastrig_H264");
        QString version = QStringLiteral("(Ver 1.12)");
        QString notice = QStringLiteral("Settings installer for H.264 recorders");
        int captionTag = 239; // 0: the caption "<program> Information" stays in every language
        // Places in twips: the picture, the name line (the notice line 360 below it) and OK.
        QPoint pictureAt {0, 0};
        QPoint nameAt {720, 120};
        QPoint okAt {4080, 300};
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
