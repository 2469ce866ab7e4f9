#pragma once

#include "plumosetup/CSetupParser.h"
#include "plumosetup/DeviceInfoBlock.h"
#include "plumosetup/ui/SetupContext.h"
#include "platform/QtCatalogue.h"

#include <QWidget>

#include <array>
#include <functional>

class CControlButtonEx;
class CDialogSetupBase;

// The settings editor's home: the eight setup areas as buttons, one page on show at a time, and the
// data all pages share (the image copy, the device block, the language).
class CDialogSetupMain : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kEntries = 8;
    static constexpr int kFirstId = 1003;
    static constexpr int kFirstTextId = 13;
    static constexpr std::array<int, kEntries> kRowCounts = {7, 9, 6, 3, 8, 2, 6, 7};

    // Makes the page of menu entry `index` (0..7), or null when no page exists for it yet.
    using PageFactory = std::function<CDialogSetupBase*(int index)>;
    static void SetPageFactory(PageFactory factory);

    explicit CDialogSetupMain(QWidget* parent = nullptr);
    ~CDialogSetupMain() override;

    void CopyDeviceInfo(const QByteArray& block);
    void Create(QWidget* parent);
    void SetLanguage(int code);
    // A new image replaces the editor's copy and every unsent edit with it.
    void SetSetupData(const QByteArray& image);
    int GetLanguage() const { return m_language; }
    QByteArray TakeImageForSend() { return m_parser.TakeImageForSend(); }
    void SetMotionZones(int channel, const QByteArray& zones);
    void OpenPage(int id);
    // "Apply" on every page, now and on pages made later (off while the recorder is not connected).
    void SetApplyEnabled(bool enabled);

    CSetupParser& Parser() { return m_parser; }
    const DeviceInfoBlock& DeviceInfo() const { return m_info; }
    SetupContext& Context() { return m_context; }
    int CurrentPage() const { return m_currentPage; }
    CDialogSetupBase* Page(int index) const;
    CControlButtonEx* MenuButton(int index) const;
    QString Title() const { return m_title; }
    QString MenuText(int id) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString caption(int index) const;
    void updateEntries();

    std::array<CControlButtonEx*, kEntries> m_buttons {};
    std::array<CDialogSetupBase*, kEntries> m_pages {};
    int m_currentPage = 0;
    QString m_title;
    int m_language = 1;
    bool m_applyEnabled = true;
    CSetupParser m_parser;
    DeviceInfoBlock m_info;
    SetupContext m_context;
    platform::QtCatalogue m_qtTexts; // Qt's own texts (message box buttons) in the menu's language
};
