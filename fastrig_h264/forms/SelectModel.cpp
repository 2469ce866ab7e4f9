#include "fastrig_h264/forms/SelectModel.h"

#include "fastrig_common/LanguageTable.h"
#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/FormMessages.h"
#include "fastrig_common/forms/FormWindow.h"
#include "fastrig_common/forms/ModRegistry.h"
#include "fastrig_h264/H264Model.h"
#include "fastrig_h264/forms/StartLanguage.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using FormWindow::Twips;

SelectModel::SelectModel(const Environment &environment, QWidget *parent) : QDialog(parent), m_env(environment)
{
    setObjectName(QStringLiteral("SelectModel"));
    setWindowTitle(tr("Select Model"));
    FormLanguage::SetTag(this, 238);
    m_label = new QLabel(tr("Model"), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    FormLanguage::SetTag(m_label, 235);
    m_model = new QComboBox(this);
    m_model->setObjectName(QStringLiteral("Combo_Model"));
    m_frame = new QGroupBox(tr("Video Type"), this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    FormLanguage::SetTag(m_frame, 236);
    m_ntsc = new QRadioButton(QStringLiteral("NTSC"), m_frame);
    m_ntsc->setObjectName(QStringLiteral("Video_Type(0)"));
    m_pal = new QRadioButton(QStringLiteral("PAL"), m_frame);
    m_pal->setObjectName(QStringLiteral("Video_Type(1)"));
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmd_OK"));
    FormLanguage::SetTag(m_ok, 233);
    m_close = new QPushButton(tr("Close"), this);
    m_close->setObjectName(QStringLiteral("cmd_Close"));
    FormLanguage::SetTag(m_close, 237);
    m_ok->setAutoDefault(false);
    m_close->setAutoDefault(false);

    m_label->setGeometry(Twips(240), Twips(300), Twips(1000), Twips(315));
    m_model->setGeometry(Twips(1320), Twips(240), Twips(3300), Twips(375));
    m_frame->setGeometry(Twips(240), Twips(840), Twips(4380), Twips(855));
    m_ntsc->setGeometry(Twips(480), Twips(360), Twips(1500), Twips(315));
    m_pal->setGeometry(Twips(2400), Twips(360), Twips(1500), Twips(315));
    m_ok->setGeometry(Twips(1080), Twips(1920), Twips(1500), Twips(495));
    m_close->setGeometry(Twips(2880), Twips(1920), Twips(1500), Twips(495));
    FormWindow::FixAndCentre(this, 4920, 2700);

    connect(m_model, &QComboBox::activated, this, &SelectModel::Combo_Model_Click);
    connect(m_ntsc, &QRadioButton::toggled, this, [this](bool on) { if (on) m_session.videoType = 0; });
    connect(m_pal, &QRadioButton::toggled, this, [this](bool on) { if (on) m_session.videoType = 1; });
    connect(m_ok, &QPushButton::clicked, this, &SelectModel::Confirm);
    connect(m_close, &QPushButton::clicked, this, [] { QApplication::exit(0); });
}

int SelectModel::ModelCodeAt(int position) { return H264Model::kFirstModel + qBound(0, position, 9); }

bool SelectModel::Load()
{
    FormWindow::SetFormIcon(this);
    m_session.languageId = StartLanguage::Choose(*m_env.registry, m_env.systemLanguageId);
    m_model->clear();
    for (int code = H264Model::kFirstModel; code <= H264Model::kLastModel; ++code)
        m_model->addItem(H264Model::GetModelName(code));
    m_model->setCurrentIndex(0);
    Combo_Model_Click(0);

    const H264CommandLine line = H264CommandLine::Parse(m_env.args, m_env.stdinLine);
    if (line.valid) {
        m_session.modelCode = line.modelCode;
        m_model->setCurrentIndex(line.modelCode - H264Model::kFirstModel);
        m_session.dvrAddress = line.address;
        m_session.dvrPort = line.port;
        m_session.password = line.password;
        m_session.languageId = line.languageId;
        m_session.launchFlag = line.launchFlag;
        m_session.autoReadDone = false;
        m_session.directLink = !line.NamesNoRecorder(m_env.noPasswordMarker);
        (line.videoType == 0 ? m_ntsc : m_pal)->setChecked(true);
        LoadLanguage();
        Confirm();
        return true;
    }
    if (line.present)
        FormMessages::Show(this, tr("The command line was not taken: %1").arg(line.error));
    QString stored;
    m_env.registry->GetRegValue(QStringLiteral("VideoType"), stored);
    (stored.isEmpty() || stored == QLatin1String("0") ? m_ntsc : m_pal)->setChecked(true);
    m_session.directLink = false;
    m_session.launchFlag = 1;
    LoadLanguage();
    return false;
}

void SelectModel::Combo_Model_Click(int position) { m_session.modelCode = ModelCodeAt(position); }

void SelectModel::LoadLanguage()
{
    const LanguageRow *row = LanguageTable::ById(m_session.languageId);
    if (!row)
        return;
    if (FormLanguage::LibraryPresent(*row)) {
        m_session.languageLoaded = true;
        FormLanguage::ApplyLanguage(m_session.languageId, this);
    } else {
        FormMessages::Show(this, FormLanguage::LoadErrorText(*row));
        m_session.languageLoaded = false;
    }
}

void SelectModel::Confirm()
{
    m_env.registry->SetRegValue(QStringLiteral("VideoType"), QString::number(m_session.videoType));
    hide();
    emit Confirmed(m_session);
}

void SelectModel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Confirm();
        return;
    }
    QDialog::keyPressEvent(event);
}
