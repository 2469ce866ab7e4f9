/*
 * Builds the widgets of the camera page and connects them to CameraPageLogic, which does the
 * reading and writing of settings. A pick in a combo box, a click on an option or a slider move
 * goes to the logic at once. The two text boxes go there when editing finishes or when Commit is
 * called, and are then set again from the logic's view. ShowView carries that view back to the
 * widgets, so the logic must have refreshed it first. FillLists has to run before ShowView,
 * because a combo box can select only an item it holds.
 */
#include "fastrig_h264/forms/CameraPage.h"

#include "fastrig_common/KeyFilters.h"
#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/TextBoxFilter.h"
#include "fastrig_h264/forms/CameraPageLogic.h"
#include "fastrig_h264/forms/H264Lists.h"
#include "fastrig_common/forms/PageControls.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

using namespace PageControls;

namespace {
// The index becomes part of the object name, so index 1 gives "CameraSetupFrame(1)"; textId is the
// frame's tag for the language texts.
QGroupBox *cameraFrame(QWidget *parent, int index, const QString &title, int textId)
{
    auto *f = new QGroupBox(title, parent);
    f->setObjectName(QStringLiteral("CameraSetupFrame(%1)").arg(index));
    FormLanguage::SetTag(f, textId);
    return f;
}
} // namespace

CameraPage::CameraPage(CameraPageLogic &logic, QWidget *parent) : QGroupBox(tr("Camera Setup"), parent), m_logic(logic)
{
    setObjectName(QStringLiteral("CameraSetup"));
    FormLanguage::SetTag(this, 101);
    auto *grid = new QGridLayout(this);

    QGroupBox *channel = cameraFrame(this, 0, tr("Channel"), 110);
    auto *cg = new QGridLayout(channel);
    m_channel = Combo(channel, "Combo_CameraSetup_Channel");
    cg->addWidget(m_channel, 0, 0, 1, 2);
    cg->addWidget(Label(channel, tr("Camera Name"), 111), 1, 0);
    m_name = new QLineEdit(channel);
    m_name->setObjectName(QStringLiteral("txtCameraName"));
    m_name->setMaxLength(12);
    TextBoxFilter::Install(m_name, &KeyFilters::IsTextKey);
    cg->addWidget(m_name, 1, 1);
    cg->addWidget(Label(channel, tr("Covert"), 297), 2, 0);
    QWidget *covertFrame = nullptr;
    m_covert = Options(channel, "Covert", {"OFF", "ON"}, &covertFrame);
    cg->addWidget(covertFrame, 2, 1);

    QGroupBox *ptz = cameraFrame(channel, 1, tr("PTZ Setup"), 112);
    auto *pg = new QGridLayout(ptz);
    pg->addWidget(Label(ptz, tr("Model No."), 120), 0, 0);
    m_ptzModel = Combo(ptz, "Combo_PTZModelNo");
    pg->addWidget(m_ptzModel, 0, 1);
    pg->addWidget(Label(ptz, tr("PTZ ID"), 121), 1, 0);
    m_ptzId = new QLineEdit(ptz);
    m_ptzId->setObjectName(QStringLiteral("txtPTZID"));
    m_ptzId->setMaxLength(3);
    TextBoxFilter::Install(m_ptzId, &KeyFilters::IsDigitKey);
    pg->addWidget(m_ptzId, 1, 1);
    pg->addWidget(Label(ptz, QStringLiteral("(0~255)"), 0), 1, 2);
    QGroupBox *reverse = cameraFrame(ptz, 2, tr("Reverse Control"), 122);
    auto *rg = new QGridLayout(reverse);
    const char *names[] = {"PAN", "TILT", "ZOOM", "FOCUS"};
    const QString labels[] = {tr("Pan"), tr("Tilt"), tr("Zoom"), tr("Focus")};
    // Puts two label and option pairs on each row. Focus, i = 3, gets row 1, label column 2,
    // options column 3 and text id 126.
    for (int i = 0; i < 4; ++i) {
        rg->addWidget(Label(reverse, labels[i], 123 + i), i / 2, (i % 2) * 2);
        QWidget *f = nullptr;
        m_ptz[i] = Options(reverse, names[i], {"NO", "YES"}, &f);
        rg->addWidget(f, i / 2, (i % 2) * 2 + 1);
        // idClicked comes from a user's click and not from a button checked by code, so showing a
        // channel does not write it back. The index is cast to the enum, so names and labels must
        // keep the order Pan, Tilt, Zoom, Focus.
        connect(m_ptz[i], &QButtonGroup::idClicked, this, [this, i](int id) {
            m_logic.ChoosePtz(CameraPageLogic::Ptz(i), id);
        });
    }
    pg->addWidget(reverse, 2, 0, 1, 3);
    QGroupBox *rs485 = cameraFrame(ptz, 3, tr("RS-485 Setting"), 127);
    auto *bg = new QGridLayout(rs485);
    bg->addWidget(Label(rs485, tr("Baud Rate"), 128), 0, 0);
    m_baud = Combo(rs485, "Combo_BaudRate");
    bg->addWidget(m_baud, 0, 1);
    pg->addWidget(rs485, 3, 0, 1, 3);
    cg->addWidget(ptz, 3, 0, 1, 2);

    QGroupBox *picture = cameraFrame(channel, 4, tr("Picture Setting"), 113);
    auto *sg = new QGridLayout(picture);
    const char *sliderNames[] = {"Slider_Contrast", "Slider_Brightness", "Slider_Hue", "Slider_Sharpness",
                                 "Slider_VerticalAperture", "Slider_ColorGain"};
    const QString sliderLabels[] = {tr("Contrast"), tr("Brightness"), tr("Hue"), tr("Sharpness"),
                                    tr("Vertical Aperture"), tr("Color Gain")};
    const int sliderIds[] = {114, 115, 116, 117, 345, 346};
    for (int i = 0; i < 6; ++i) {
        sg->addWidget(Label(picture, sliderLabels[i], sliderIds[i]), i, 0);
        auto *s = new QSlider(Qt::Horizontal, picture);
        s->setObjectName(QLatin1String(sliderNames[i]));
        // The same range as 0..SliderMax in the logic, which skips a stored byte above 15.
        s->setRange(0, 15);
        s->setSingleStep(1);
        s->setPageStep(5);
        s->setTickInterval(1);
        s->setTickPosition(QSlider::TicksBelow);
        sg->addWidget(s, i, 1);
        // The slider's index is the byte offset the logic writes to, so the order of the names
        // above is the order of the stored picture values. valueChanged also fires when code moves
        // the slider, which ShowView has to suppress.
        connect(s, &QSlider::valueChanged, this, [this, i](int v) { m_logic.MoveSlider(i, v); });
        m_sliders[i] = s;
    }
    cg->addWidget(picture, 0, 2, 4, 1);
    grid->addWidget(channel, 0, 0, 1, 2);

    grid->addWidget(Label(this, QStringLiteral("SPOT"), 0), 1, 0);
    m_spot = Combo(this, "Combo_Spot");
    grid->addWidget(m_spot, 1, 1);
    grid->addWidget(Label(this, tr("Sequence Time(sec)"), 119), 2, 0);
    m_sequence = Combo(this, "Combo_Sequencetime");
    grid->addWidget(m_sequence, 2, 1);
    grid->setRowStretch(3, 1);

    // A new channel replaces nearly the whole view, so the page is shown again. The other handlers
    // need no ShowView, as their widget already shows the choice.
    connect(m_channel, &QComboBox::activated, this, [this](int c) {
        m_logic.ChooseChannel(c);
        ShowView();
    });
    connect(m_sequence, &QComboBox::activated, this, [this](int k) { m_logic.ChooseSequenceTime(k); });
    connect(m_spot, &QComboBox::activated, this, [this](int k) { m_logic.ChooseSpot(k); });
    connect(m_covert, &QButtonGroup::idClicked, this, [this](int id) { m_logic.ChooseCovert(id); });
    connect(m_ptzModel, &QComboBox::activated, this, [this](int k) { m_logic.ChoosePtzModel(k); });
    connect(m_baud, &QComboBox::activated, this, [this](int k) { m_logic.ChooseBaudRate(k); });
    // The text is taken on Return or on leaving the box, not at each key, so a half-typed value is
    // not stored.
    connect(m_name, &QLineEdit::editingFinished, this, &CameraPage::commitName);
    connect(m_ptzId, &QLineEdit::editingFinished, this, [this] { commitPtzId(); });
}

// An item's position is the number the logic stores and reads back, so the order of these lists
// must follow the stored values.
void CameraPage::FillLists(const H264Lists &lists)
{
    SetItems(m_channel, lists.cameraChannels);
    SetItems(m_ptzModel, lists.ptzModels);
    SetItems(m_baud, lists.baudRates);
    SetItems(m_spot, lists.spots);
    SetItems(m_sequence, lists.sequenceTimes);
}

void CameraPage::ShowView()
{
    const CameraPageLogic::View &v = m_logic.view();
    Show(m_sequence, v.sequenceTime);
    Show(m_spot, v.spot);
    Show(m_channel, v.channel);
    m_name->setText(v.name);
    Show(m_covert, v.covert);
    Show(m_ptzModel, v.ptzModel);
    m_ptzId->setText(v.ptzId);
    for (int i = 0; i < 4; ++i)
        Show(m_ptz[i], v.ptz[i]);
    Show(m_baud, v.baud);
    for (int i = 0; i < 6; ++i) {
        // -1 means that no usable value has been read yet; a slider has no blank state, so it
        // stays where it is.
        if (v.sliders[i] < 0)
            continue;
        // Without the blocker setValue would emit valueChanged, and MoveSlider would write to the
        // settings while they are only being shown.
        const QSignalBlocker quiet(m_sliders[i]);
        m_sliders[i]->setValue(v.sliders[i]);
    }
}

void CameraPage::commitName()
{
    m_logic.CommitName(m_name->text());
    // An empty box gets the stored name back here, and a longer text comes back cut to 12
    // characters.
    m_name->setText(m_logic.view().name);
}

// True when the text was stored or was empty. A refused text such as "300" stays in the box,
// because the logic keeps it in the view, and the focus returns to it.
bool CameraPage::commitPtzId()
{
    // The message box takes the focus from the box; that must not check it a second time.
    if (m_committing)
        return false;
    m_committing = true;
    const bool ok = m_logic.CommitPtzId(m_ptzId->text());
    m_ptzId->setText(m_logic.view().ptzId);
    if (!ok)
        m_ptzId->setFocus();
    // Cleared only after the focus has moved, so that a signal raised on the way still meets the
    // guard.
    m_committing = false;
    return ok;
}

// Takes in a box that is still being edited when the page is committed. The name cannot be
// refused, so the result is that of the PTZ address alone.
bool CameraPage::Commit()
{
    commitName();
    return commitPtzId();
}
