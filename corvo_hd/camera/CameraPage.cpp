/*
 * Carries Enter, Esc and scrolling of a camera page between its widgets, the model and the
 * temporary ini file.
 */
#include "corvo_hd/camera/CameraPage.h"

#include "corvo_hd/panel/ConfigPanelState.h"

namespace corvo {

CameraPage::CameraPage(ConfigPanelState &state, QWidget *parent) : ConfigPage(state.model, parent), m_state(state)
{
    setFixedSize(470, 276);
}

void CameraPage::OnEnter()
{
    // Must precede the save, which is given the model and not the widgets.
    CommitToModel();
    m_state.workingCopy().SaveSystemInfo(model(), m_state.workingCopy().tempIniPath());
}

void CameraPage::OnEscape() { m_state.workingCopy().LoadWorkingCopy(model(), m_state.workingCopy().tempIniPath()); }

void CameraPage::OnScrolled(int first)
{
    CommitToModel();
    FillRows(first);
}

} // namespace corvo
