#pragma once

#include "plumosetup/ui/ChoiceList.h"

#include <QWidget>

#include <array>

class CControlButtonEx;
class QCheckBox;
class QLineEdit;

// The value control beside a page row: an option list stepped with arrows (kind 0), a text entry (1),
// a read-only text (2), up to four check boxes (3) or a month calendar (4). It keeps its own data and
// tells its page (the parent) about user actions with posted messages 1044 to 1048.
class CControlSetupItem : public QWidget
{
    Q_OBJECT
public:
    enum Kind { OptionList = 0, TextEntry = 1, ReadOnlyText = 2, CheckBoxes = 3, Calendar = 4 };

    explicit CControlSetupItem(QWidget* page = nullptr);

    // Before Create: the kind, and for check boxes their count and texts (each cut at 31 units).
    void SetKind(int kind, int boxCount = 0, const QStringList& boxTexts = {});
    void SetPasswordStyle() { m_password = true; }
    // Makes the controls of the kind; the chooser is then shown by its page.
    void Create();

    int kind() const { return m_kind; }
    void ClearChoices();
    void AddChoice(const QString& text);
    void SetChoiceRange(int first, int count, const QString& format = QStringLiteral("%1"));
    void SelectChoice(int index);
    int ChoiceCount() const { return m_choices.count(); }
    int SelectedIndex() const { return m_choices.selected(); }
    ChoiceList& choices() { return m_choices; }

    void SetText(const QString& text);
    QString GetText() const { return m_text; }
    void SetDate(int year, int month, int day);
    int Day() const { return m_day; }
    void EnableItem(bool enable);
    bool IsChecked(int box) const;
    void SetChecked(int box, bool checked);
    void SetFont(const QFont& font);

    // For tests and screenshots: the controls of each kind.
    CControlButtonEx* centreButton() const { return m_centre; }
    CControlButtonEx* backButton() const { return m_back; }
    CControlButtonEx* forwardButton() const { return m_forward; }
    QLineEdit* edit() const { return m_edit; }
    QCheckBox* box(int i) const { return i >= 0 && i < 4 ? m_boxes[std::size_t(i)] : nullptr; }
    CControlButtonEx* dayCell(int i) const;
    void clickDay(int cell);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutControls();
    void post(int message, int wParam = 0);
    void markDay(int cell);

    int m_kind = OptionList;
    int m_boxCount = 0;
    QStringList m_boxTexts;
    bool m_password = false;
    ChoiceList m_choices;
    QString m_text;
    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
    QLineEdit* m_edit = nullptr;
    CControlButtonEx* m_back = nullptr;
    CControlButtonEx* m_centre = nullptr;
    CControlButtonEx* m_forward = nullptr;
    std::array<QCheckBox*, 4> m_boxes {};
    std::array<CControlButtonEx*, 42> m_days {};
};
