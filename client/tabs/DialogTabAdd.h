#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;

// Asks for the kind and the name of a new tab.
class DialogTabAdd : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kNoKind = 21;
    static constexpr int kMaxNameLength = 16;

    // Keeps what the operator types within what a tab record stores (bytes of UTF-8, whole characters), so the
    // name accepted is the name shown after a restart.
    static void KeepWithinStoredName(QLineEdit *edit);

    explicit DialogTabAdd(QWidget *parent = nullptr);
    ~DialogTabAdd() override;

    int GetTabType() const { return m_type; }
    QString GetTabName() const { return m_name; }
    QString GetBaseImagePath() const { return m_baseImage; }

    int exec() override;

public slots:
    void on_radioButton_clicked();
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();

private:
    struct Form;
    std::unique_ptr<Form> m_form;
    int m_type = kNoKind;
    QString m_name;
    QString m_baseImage;
};
