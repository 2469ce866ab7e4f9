#pragma once

#include <QDialog>

#include <memory>

// Asks for a tab's new name; OK is possible only with a name.
class DialogTabRename : public QDialog
{
    Q_OBJECT

public:
    explicit DialogTabRename(QWidget *parent = nullptr);
    ~DialogTabRename() override;

    void SetName(const QString &name);
    QString GetName() const;

    int exec() override;

public slots:
    void sl_TextChanged(const QString &text);
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();

private:
    struct Form;
    std::unique_ptr<Form> m_form;
};
