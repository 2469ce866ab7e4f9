#pragma once

#include <QDialog>
#include <QPoint>

#include <array>
#include <memory>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

// The one message box of the client: a message, OK and Cancel, up to three buttons of the caller between
// them, an optional check box and an optional in-window title bar to drag it by. Made for one message,
// run with exec(), then GetResult tells which button closed it.
class DialogMessageBox : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMaxAddedButtons = 3;

    explicit DialogMessageBox(QWidget *parent = nullptr);
    ~DialogMessageBox() override;

    void SetMessage(const QString &message);
    void AddButton(const QString &text);
    void SetCheckBox(bool checked, const QString &text);
    bool IsCheckBoxChecked() const { return m_checked; }
    void ShowTitleBar();
    // 0 Cancel or closed, 1 OK, 2..4 the first, second or third added button.
    int GetResult() const { return m_result; }

    // Runs modally, or asks the installed MessagePresenter (tests).
    int exec() override;

    // What a presenter reads.
    QString GetMessage() const { return m_message; }
    QStringList AddedButtonTexts() const;
    QString CheckBoxText() const;
    bool IsTitleBarShown() const;

public slots:
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();
    void on_checkBox_message_clicked(bool checked);
    void on_pushButton_AppendButton_Click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Form;
    std::unique_ptr<Form> m_form;
    QPoint m_dragAnchor;
    QString m_message;
    int m_result = 0;
    bool m_checked = false;
    std::array<QPushButton *, kMaxAddedButtons> m_apPushButtonList{};
};
