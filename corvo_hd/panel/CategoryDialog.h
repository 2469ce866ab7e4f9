#pragma once

#include "corvo_hd/panel/ConfigWorkingCopy.h"

#include <QDialog>
#include <QList>
#include <QPixmap>

namespace corvo {

class CImageButton;
class ConfigPage;
class ConfigPanelState;
struct ConfigModel;

// The frame every category dialog shares: a borderless modal pop-up with a stretched background and its
// title, hidden setup pages of which one shows, and SAVE (commit the pages, write the category's sections
// into the working copy, end with OK) and CLOSE (read the sections back, dropping the edits, end with
// Cancel). A SAVE whose write fails says so and leaves the dialog open with the edits.
class CategoryDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int Ok = 1;
    static constexpr int Cancel = 2;
    static constexpr QPoint PagePlace{170, 62};

    CategoryDialog(ConfigPanelState &state, ConfigCategory category, const QString &title, QWidget *parent = nullptr);

    ConfigPanelState &state() const { return m_state; }
    ConfigModel &model() const;
    QString title() const { return m_title; }

    CImageButton *saveButton() const { return m_save; }
    CImageButton *closeButton() const { return m_close; }

    const QList<ConfigPage *> &pages() const { return m_pages; }
    ConfigPage *currentPage() const { return m_current; }
    void showPage(ConfigPage *page);

    // SAVE: false when the working copy could not be written (the dialog stays open).
    virtual bool OnSave();
    // CLOSE.
    virtual void OnClose();

    void accept() override { OnSave(); }
    void reject() override { OnClose(); }

    static QString SaveFailedText();

protected:
    // A page as a hidden child at its place.
    void addPage(ConfigPage *page, QPoint place = PagePlace);
    // Reads the category's sections from the working copy; then the subclass refreshes its pages.
    void readSections();
    // The pages SAVE asks to commit, in order (all pages unless a category says otherwise).
    virtual QList<ConfigPage *> committingPages() const { return m_pages; }
    // Drawn over the cached background and title.
    virtual void paintOverlay(QPainter &painter) { Q_UNUSED(painter) }

    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    const QPixmap &background();

    ConfigPanelState &m_state;
    ConfigCategory m_category;
    QString m_title;
    CImageButton *m_save = nullptr;
    CImageButton *m_close = nullptr;
    QList<ConfigPage *> m_pages;
    ConfigPage *m_current = nullptr;
    QPixmap m_background;
};

} // namespace corvo
