#pragma once

#include <QDialog>

#include <memory>

// Product name, version and build date.
class DialogAbout : public QDialog
{
    Q_OBJECT

public:
    explicit DialogAbout(QWidget *parent = nullptr);
    ~DialogAbout() override;

    // "Version : <version> ( Built on <date> )", never translated.
    static QString VersionLine();

public slots:
    void on_pushButton_OK_clicked();

private:
    struct Form;
    std::unique_ptr<Form> m_form;
};
