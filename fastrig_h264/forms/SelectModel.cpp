/*
 * Runs the start dialog: it collects model, video system and language into one session object and
 * hands that over through Confirmed. Load fills the model list first, then either takes the values
 * from a valid command line and confirms at once, or falls back to the stored video type and
 * leaves the dialog to the user. Receivers must be connected before Load, because Load itself may
 * emit Confirmed before it returns.
 */
#include "fastrig_h264/forms/SelectModel.h"

#include "fastrig_common/forms/FormMessages.h"
#include "fastrig_common/forms/FormWindow.h"
#include "fastrig_common/forms/ModRegistry.h"
#include "fastrig_h264/H264Model.h"
#include "fastrig_common/forms/StartLanguage.h"

#include <QComboBox>
#include <QRadioButton>

SelectModel::SelectModel(const Environment &environment, QWidget *parent) : StartDialog(parent), m_env(environment)
{
    // activated fires for a user's choice, not for setCurrentIndex, so Load calls
    // Combo_Model_Click itself.
    connect(Combo_Model(), &QComboBox::activated, this, &SelectModel::Combo_Model_Click);
    connect(Video_Type(0), &QRadioButton::toggled, this, [this](bool on) { if (on) m_session.videoType = 0; });
    connect(Video_Type(1), &QRadioButton::toggled, this, [this](bool on) { if (on) m_session.videoType = 1; });
}

// Positions outside the list are clamped: -1 gives the first model, 12 gives the first model plus
// 9.
int SelectModel::ModelCodeAt(int position) { return H264Model::kFirstModel + qBound(0, position, 9); }

bool SelectModel::Load()
{
    FormWindow::SetFormIcon(this);
    m_session.languageId = StartLanguage::Choose(*m_env.registry, m_env.systemLanguageId);
    Combo_Model()->clear();
    for (int code = H264Model::kFirstModel; code <= H264Model::kLastModel; ++code)
        Combo_Model()->addItem(H264Model::GetModelName(code));
    Combo_Model()->setCurrentIndex(0);
    Combo_Model_Click(0);

    const H264CommandLine line = H264CommandLine::Parse(m_env.args, m_env.stdinLine);
    if (line.valid) {
        m_session.modelCode = line.modelCode;
        Combo_Model()->setCurrentIndex(line.modelCode - H264Model::kFirstModel);
        m_session.dvrAddress = line.address;
        m_session.dvrPort = line.port;
        m_session.password = line.password;
        m_session.languageId = line.languageId;
        m_session.launchFlag = line.launchFlag;
        m_session.autoReadDone = false;
        m_session.directLink = !line.NamesNoRecorder(m_env.noPasswordMarker);
        SelectVideoType(line.videoType);
        LoadLanguage();
        Confirm();
        return true;
    }
    if (line.present)
        FormMessages::Show(this, tr("The command line was not taken: %1").arg(line.error));
    QString stored;
    m_env.registry->GetRegValue(QStringLiteral("VideoType"), stored);
    // No stored value counts as 0; whatever is neither empty nor "0" selects 1.
    SelectVideoType(stored.isEmpty() || stored == QLatin1String("0") ? 0 : 1);
    m_session.directLink = false;
    m_session.launchFlag = 1;
    LoadLanguage();
    return false;
}

void SelectModel::Combo_Model_Click(int position) { m_session.modelCode = ModelCodeAt(position); }

void SelectModel::LoadLanguage()
{
    // A negative result leaves languageLoaded as it was.
    const int found = CheckLanguageLibrary(m_session.languageId);
    if (found >= 0)
        m_session.languageLoaded = found == 1;
}

void SelectModel::Confirm()
{
    m_env.registry->SetRegValue(QStringLiteral("VideoType"), QString::number(m_session.videoType));
    hide();
    emit Confirmed(m_session);
}
