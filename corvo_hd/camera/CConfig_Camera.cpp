/*
 * Builds the camera category from five pages and shows one at a time, chosen by the side buttons.
 * The constructor registers the dialog with the panel that owns the same state, creates the pages,
 * reads the sections and opens the first page. OnSubPage refreshes a page from the model each time
 * before showing it. Both done and the destructor withdraw the registration.
 */
#include "corvo_hd/camera/CConfig_Camera.h"

#include "corvo_hd/camera/CConfig_Camera_PTZ.h"
#include "corvo_hd/camera/CConfig_Camera_Privatezone.h"
#include "corvo_hd/camera/CConfig_Camera_Seq.h"
#include "corvo_hd/camera/CConfig_Camera_Setup.h"
#include "corvo_hd/camera/CConfig_Camera_Spot.h"
#include "corvo_hd/panel/CConfig_STDlg.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/CellStyle.h"

namespace corvo {

CConfig_Camera::CConfig_Camera(ConfigPanelState &state, QWidget *parent)
    : CategoryDialog(state, ConfigCategory::Camera, tr("CAMERA SETUP"), parent)
{
    setObjectName(QStringLiteral("CConfig_Camera"));
    // A dialog built on some other state leaves the panel's pointer alone.
    if (g_pConfigPanel && &g_pConfigPanel->state == &state)
        g_pConfigPanel->openCategoryDialog = this;
    const int ids[6] = {1555, 1050, 1006, 1052, 1038, 4199};
    const char *captions[6] = {"CAMERA", "PTZ", "SPOT", "SEQUENCE", "PRIVATE ZONE", "PRESET"};
    for (int k = 0; k < 6; ++k) {
        CImageButton *b = side[size_t(k)] =
            CellStyle::Make(this, ids[k], tr(captions[k]), QRect(20, 62 + 44 * k, 136, 36), CellStyle::Side);
        b->fontHeight = 13;
        const auto which = SubPage(k);
        connect(b, &QPushButton::clicked, this, [this, which] { OnSubPage(which); });
    }
    // The sixth button has no page behind it: it is hidden and disabled, and OnSubPage returns
    // early for its index 5.
    side[5]->textColor = QColor(0x89, 0x98, 0xbe);
    side[5]->hide();
    side[5]->setEnabled(false);

    setup = new CConfig_Camera_Setup(state, this);
    ptz = new CConfig_Camera_PTZ(state, this);
    spot = new CConfig_Camera_Spot(state, this);
    sequence = new CConfig_Camera_Seq(state, this);
    privateZone = new CConfig_Camera_Privatezone(state, this);
    for (ConfigPage *page : {static_cast<ConfigPage *>(setup), static_cast<ConfigPage *>(ptz),
                             static_cast<ConfigPage *>(spot), static_cast<ConfigPage *>(sequence),
                             static_cast<ConfigPage *>(privateZone)})
        addPage(page);
    readSections();
    for (ConfigPage *page : committingPages())
        page->RefreshFromModel();
    OnSubPage(Camera);
}

CConfig_Camera::~CConfig_Camera() { unregister(); }

// Clears the pointer only if it still names this dialog, so a second call does nothing and another
// dialog's registration survives.
void CConfig_Camera::unregister()
{
    if (g_pConfigPanel && g_pConfigPanel->openCategoryDialog == this)
        g_pConfigPanel->openCategoryDialog = nullptr;
}

void CConfig_Camera::done(int result)
{
    // Withdrawn before the base class finishes the dialog, so the panel no longer points to it
    // from then on.
    unregister();
    CategoryDialog::done(result);
}

// The private zone page is left out, so the constructor's refresh loop passes it over and it is
// first filled when OnSubPage shows it.
QList<ConfigPage *> CConfig_Camera::committingPages() const { return {setup, ptz, spot, sequence}; }

void CConfig_Camera::OnSubPage(SubPage page)
{
    ConfigPage *const byButton[5] = {setup, ptz, spot, sequence, privateZone};
    if (page < Camera || page > PrivateZone)
        return;
    for (CImageButton *b : side)
        b->SetChecked(b == side[size_t(page)]);
    ConfigPage *shown = byButton[page];
    shown->RefreshFromModel();
    showPage(shown);
}

} // namespace corvo
