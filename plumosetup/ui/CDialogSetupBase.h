#pragma once

#include <QString>
#include <QWidget>

#include <array>

class CControlButtonEx;
class CControlSetupItem;
class CSetupParser;
struct SetupContext;

// A page of the settings editor: a header, up to ten rows each with an optional value control, and
// "Previous" and "Apply" at the bottom. Pages fill the hooks; the base lays out, paints and routes
// the posted messages of the choosers and sub-pages.
class CDialogSetupBase : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRows = 10;
    static constexpr int kPreviousId = 105;
    static constexpr int kApplyId = 106;
    static constexpr int kFirstRowId = 1003;

    explicit CDialogSetupBase(int firstTextId = 0, QWidget* parent = nullptr);
    ~CDialogSetupBase() override;

    void SetItemContext(SetupContext* context) { m_context = context; }
    void SetItemCount(int count);
    int ItemCount() const { return m_itemCount; }
    // Makes the page a child of `parent` and runs CreateItems and LoadValues once.
    void Create(QWidget* parent);
    void SetParentTitle(const QString& title) { m_parentTitle = title.left(255); }
    void SetHeaderText(const QString& label);
    QString HeaderText() const { return m_header; }
    bool IsInitialised() const { return m_initialised; }

    SetupContext* Context() const { return m_context; }
    int ChannelCount() const;
    // The text of an id in the context's language; empty without a context.
    QString GetSetupText(int id) const;
    int Language() const;

    // Hooks, in this order.
    virtual void RefreshTexts();
    virtual void CreateItems() = 0;
    virtual bool ShowItem(int rowId) = 0;
    virtual void LoadValues() = 0;
    virtual void OnItemCommand(int rowId);
    virtual void ResizeSubPages(int type, int width, int height);
    virtual void OnItemClick(CControlSetupItem* item);
    virtual void OnCheckChanged(CControlSetupItem* item, int box);
    virtual void OnValueChanged(CControlSetupItem* item, int index);
    virtual void OnTextChanged(CControlSetupItem* item);
    virtual void ShowSubPage(int rowId);
    virtual void GoBack();
    virtual void CloseSetup();
    // Called by the menu each time the page is opened (the camera and record pages go back to channel 0).
    virtual void ResetChannel() {}
    // The motion zones drawn on live video (80 bytes, channel 255: all); false when the page takes none.
    virtual bool SetMotionZones(int channel, const QByteArray& zones);

    CControlButtonEx* RowButton(int row) const;
    CControlSetupItem* ValueControl(int row) const;
    CControlButtonEx* PreviousButton() const { return m_previous; }
    CControlButtonEx* ApplyButton() const { return m_apply; }

protected:
    // Row helpers for CreateItems: a row with a value control beside it, or a row that opens a sub-page.
    CControlButtonEx* CreateRowButton(int row, bool opensSubPage);
    CControlSetupItem* CreateValueControl(int row, int kind = 0, int boxCount = 0, const QStringList& boxTexts = {},
                                          bool password = false);
    void LayoutRows();
    int FirstTextId() const { return m_firstTextId; }
    int CurrentSubView() const { return m_currentSubView; }
    void SetCurrentSubView(int id) { m_currentSubView = id; }
    void SetBottomButtonsVisible(bool visible);
    // Shows or hides the rows in use with their value controls (while a sub-page covers the page).
    void SetRowsVisible(bool visible);
    // Replaces a row's options; out-of-range rows are ignored.
    void SetChoices(int row, const QStringList& texts);
    // A sub-page of this page: child filling it, sharing the context, with this page's header before its own.
    void CreateSubPage(CDialogSetupBase* page, int rows);
    void TitleSubPage(CDialogSetupBase* page, int headerTextId);
    // Hides the sub-page on show (if any) and shows `next` over the rows, or the rows again for row id 0.
    // True when a sub-page is now the current sub-view.
    bool SwitchSubView(CDialogSetupBase* shown, CDialogSetupBase* next, int rowId);
    // The image copy, or null before the first image.
    CSetupParser* Parser() const;

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool modified() const;
    QString rowCaption(int row) const;

    int m_firstTextId;
    CControlButtonEx* m_previous = nullptr;
    CControlButtonEx* m_apply = nullptr;
    std::array<CControlButtonEx*, kRows> m_rows {};
    std::array<CControlSetupItem*, kRows> m_values {};
    std::array<bool, kRows> m_rowOpensSubPage {};
    SetupContext* m_context = nullptr;
    int m_itemCount = 0;
    int m_currentSubView = 0;
    bool m_initialised = false;
    QString m_parentTitle;
    QString m_header;
};
