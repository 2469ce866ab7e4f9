#pragma once

#include "fastrig_m4/edit/M4TextBoxes.h"

#include <QObject>

#include <array>
#include <functional>

class M4Settings;
class QLineEdit;
class QWidget;

// Ties the 26 text boxes of the M4 pages, found by object name under a window, to their settings fields: length,
// key filter and password echo, the whole text selected on entry, the test and store when the focus leaves a box,
// and the page commit. A refused text shows its message and takes the focus back; while that happens no other
// box is tested, so two bad boxes never send the focus back and forth.
class M4TextBoxBinder : public QObject
{
    Q_OBJECT
public:
    // `cameraChannel` gives the channel the camera list stands on; `message` shows a language text.
    M4TextBoxBinder(M4Settings &settings, QWidget *window, std::function<int()> cameraChannel,
                    std::function<void(int textId)> message);

    QLineEdit *TextBox(M4TextBoxes::Box box) const { return m_boxes[box]; }
    // The boxes of a page show the stored values.
    void ShowPage(M4TextBoxes::Page page);
    // One box left by the focus.
    void Leave(M4TextBoxes::Box box);
    // The commit of a page before Save, Read and Write: false after a refusal (message shown, focus in the box).
    bool CommitPage(M4TextBoxes::Page page);
    // The window is being taken down: no box is tested any more.
    void Stop() { m_stopped = true; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refuse(M4TextBoxes::Box box, int messageId);

    M4Settings &m_settings;
    std::function<int()> m_cameraChannel;
    std::function<void(int)> m_message;
    std::array<QLineEdit *, M4TextBoxes::Boxes> m_boxes {};
    bool m_busy = false;
    bool m_stopped = false;
};
