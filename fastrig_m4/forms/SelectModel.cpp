/*
 * Collects what a session needs before the main window can open: channel count, video type,
 * language and, from a command line, the recorder's address and password. Load takes either a
 * valid command line, which it confirms at once, or the stored values, which it leaves in the
 * dialog for the user. Both ways end in Confirm, which stores the video type and emits the
 * session. Because Load itself can emit Confirmed, a receiver has to be connected before Load is
 * called.
 */
#include "fastrig_m4/forms/SelectModel.h"

#include "fastrig_common/ProgramSettings.h"
#include "fastrig_common/forms/FormMessages.h"
#include "fastrig_common/forms/FormWindow.h"
#include "fastrig_common/forms/InstallerCommandLine.h"
#include "fastrig_common/forms/ModRegistry.h"
#include "fastrig_m4/M4Model.h"
#include "fastrig_m4/forms/M4Languages.h"

#include <QComboBox>
#include <QRadioButton>

namespace {
constexpr int kPasswordLength = 6;
// Indexed by the position in the model list, which Load fills from this same array in the same
// order.
constexpr int kVariants[3] = {4, 8, 16};
} // namespace

SelectModel::SelectModel(const Environment &environment, QWidget *parent) : StartDialog(parent), m_env(environment)
{
    // activated comes only from a user's choice, so Load has to set the channel count itself. The
    // position is clamped to the array: -1 gives 4 channels, 2 gives 16.
    connect(Combo_Model(), &QComboBox::activated, this,
            [this](int position) { m_session.channels = kVariants[qBound(0, position, 2)]; });
    // Switching emits toggled for both buttons, once with false and once with true; only the one
    // turned on may write the type.
    connect(Video_Type(0), &QRadioButton::toggled, this, [this](bool on) { if (on) m_session.videoType = 0; });
    connect(Video_Type(1), &QRadioButton::toggled, this, [this](bool on) { if (on) m_session.videoType = 1; });
}

int SelectModel::StartLanguage(ModRegistry &registry, int systemLanguageId)
{
    QString stored;
    registry.GetRegValue(QStringLiteral("Language"), stored);
    if (stored.isEmpty()) {
        registry.SetRegValue(QStringLiteral("Language"), M4Languages::RegistryNameFor(systemLanguageId));
        return systemLanguageId;
    }
    // A stored name takes precedence over the system language, and reading it writes nothing back.
    const M4Languages::Row *row = M4Languages::ByRegistryName(stored);
    return row ? row->id : 0;
}

bool SelectModel::Load()
{
    FormWindow::SetFormIcon(this);
    m_session.languageId = StartLanguage(*m_env.registry, m_env.systemLanguageId);
    Combo_Model()->clear();
    for (int channels : kVariants)
        Combo_Model()->addItem(M4Model::ModelText(channels));
    Combo_Model()->setCurrentIndex(0);
    m_session.channels = kVariants[0];

    const InstallerCommandLine line = InstallerCommandLine::Parse(m_env.args, m_env.stdinLine, kPasswordLength);
    if (line.valid) {
        m_session.channels = line.channels;
        m_session.dvrAddress = line.address;
        m_session.dvrPort = line.port;
        m_session.password = line.password;
        m_session.languageId = line.languageId;
        m_session.launchFlag = line.launchFlag;
        m_session.autoReadDone = false;
        m_session.directLink = !line.NamesNoRecorder(m_env.noPasswordMarker, kPasswordLength);
        SelectVideoType(line.videoType);
        m_session.videoType = line.videoType;
        // The language id is already set here, and the check must come before Confirm, since
        // languageLoaded is part of the session being emitted.
        CheckLanguageLibrary();
        Confirm();
        return true;
    }
    if (line.present)
        FormMessages::Show(this, tr("The command line was not taken: %1").arg(line.error));
    const QString stored =
        ProgramSettings(QStringLiteral("Fastrig_M4"), m_env.programIni).Value(QStringLiteral("VideoType"), QStringLiteral("Value"));
    // Only a missing value or "0" means type 0; any other text, such as "1" or "2", becomes 1.
    m_session.videoType = stored.isEmpty() || stored == QLatin1String("0") ? 0 : 1;
    SelectVideoType(m_session.videoType);
    m_session.directLink = false;
    m_session.launchFlag = 1;
    CheckLanguageLibrary();
    return false;
}

void SelectModel::CheckLanguageLibrary()
{
    // Only the ten languages of the installer have libraries; another id changes nothing and shows nothing.
    if (!M4Languages::ById(m_session.languageId))
        return;
    // The base class method is hidden by this one of the same name and needs the qualifier. The
    // row can be dereferenced because the lookup above has already found this id.
    const int found = StartDialog::CheckLanguageLibrary(m_session.languageId, [](int id) {
        return M4Languages::LoadErrorText(*M4Languages::ById(id), id == 1042);
    });
    m_session.languageLoaded = found == 1;
}

void SelectModel::Confirm()
{
    // Stored for every confirmed session, so a video type given on a command line also becomes the
    // preset of the next start without one.
    ProgramSettings(QStringLiteral("Fastrig_M4"), m_env.programIni)
        .SetValue(QStringLiteral("VideoType"), QStringLiteral("Value"), QString::number(m_session.videoType));
    hide();
    emit Confirmed(m_session);
}
