/*
 * Edits camera names, installed and hidden states, and the label mode, four cameras at a time.
 * FillRows turns model values into captions and edit texts; a click on a single cell changes its
 * caption alone, and CommitToModel later parses the captions back into the model. The two bulk
 * headers work the other way round: they change the model for every channel below
 * model().channels() and then call FillRows to show the result.
 */
#include "corvo_hd/camera/CConfig_Camera_Setup.h"

#include "corvo_hd/camera/CameraRules.h"
#include "corvo_hd/panel/ConfigPanelState.h"
#include "corvo_hd/widgets/CEditExt.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/CellStyle.h"
#include "corvo_hd/widgets/ColorRef.h"
#include "corvo_hd/widgets/PageBackground.h"

#include <QPainter>

namespace corvo {

namespace {

// The grid and its scroll bar within the 470-pixel page.
constexpr int SetupX = 60, SetupY = 62, SetupLW = 53, SetupNW = 129, SetupVW = 100, SetupH = 25;

// Any text other than OFF becomes OFF. The two words are the cell's state until CommitToModel
// compares them with ON, so they must stay untranslated.
void toggleOnOff(CImageButton *b)
{
    b->setText(b->text() == QLatin1String("OFF") ? QStringLiteral("ON") : QStringLiteral("OFF"));
    b->update();
}

} // namespace

CConfig_Camera_Setup::CConfig_Camera_Setup(ConfigPanelState &state, QWidget *parent) : CameraPage(state, parent)
{
    CImageButton *titleHead = CellStyle::Make(this, 4200, tr("CAMERA LABEL"),
                                              QRect(SetupX, 20, SetupLW + SetupNW, SetupH), CellStyle::Header);
    titleHead->setEnabled(false);
    titleHead->SetCorners(1, 1, 0, 0, 0);
    title = CellStyle::Make(this, 4216, QStringLiteral("ALL"),
                            QRect(SetupX + SetupLW + SetupNW, 20, 2 * SetupVW, SetupH), CellStyle::Value);
    title->SetCorners(0, 0, 1, 1, 0);
    // This button is hidden at once, yet its caption carries cameraNightMode from FillRows to
    // CommitToModel, so removing it would also mean changing both of those.
    nightMode = CellStyle::Make(this, 4225, QStringLiteral("AUTO"), QRect(0, 0, 10, 10), CellStyle::Value);
    nightMode->hide();
    const auto header = [this](int id, const char *text, int x, int w) {
        CImageButton *h = CellStyle::Make(this, id, tr(text), QRect(x, SetupY, w, SetupH), CellStyle::Header);
        h->SetCorners(0, 0, 0, 0, 0);
        return h;
    };
    // CAM and NAME are plain headings and are disabled; the other two stay enabled because they
    // are the bulk buttons.
    header(4201, "CAM", SetupX, SetupLW)->setEnabled(false);
    header(4202, "NAME", SetupX + SetupLW, SetupNW)->setEnabled(false);
    installAll = header(4203, "INSTALL +", SetupX + SetupLW + SetupNW, SetupVW);
    hiddenAll = header(4204, "HIDDEN +", SetupX + SetupLW + SetupNW + SetupVW, SetupVW);
    for (int k = 0; k < 4; ++k) {
        const int y = SetupY + (k + 1) * SetupH;
        label[size_t(k)] = CellStyle::Make(this, 1567 + k, QString::number(k + 1), QRect(SetupX, y, SetupLW, SetupH),
                                           CellStyle::Header);
        label[size_t(k)]->setEnabled(false);
        label[size_t(k)]->SetCorners(0, k == 3, 0, 0, 0);
        name[size_t(k)] = new CEditExt(this);
        name[size_t(k)]->setObjectName(QStringLiteral("control%1").arg(1575 + k));
        name[size_t(k)]->typedLimit = NameTyped;
        name[size_t(k)]->setGeometry(SetupX + SetupLW + 2, y + 2, 125, 21);
        install[size_t(k)] = CellStyle::Make(this, 4217 + k, QStringLiteral("OFF"),
                                             QRect(SetupX + SetupLW + SetupNW, y, SetupVW, SetupH), CellStyle::Value);
        hidden[size_t(k)] =
            CellStyle::Make(this, 4221 + k, QStringLiteral("OFF"),
                            QRect(SetupX + SetupLW + SetupNW + SetupVW, y, SetupVW, SetupH), CellStyle::Value);
        install[size_t(k)]->SetCorners(0, 0, 0, 0, 0);
        hidden[size_t(k)]->SetCorners(0, 0, 0, k == 3, 0);
        // The pointers are copied into the lambdas, so each click toggles the button of its own
        // row.
        CImageButton *i = install[size_t(k)], *h = hidden[size_t(k)];
        connect(i, &QPushButton::clicked, this, [i] { toggleOnOff(i); });
        connect(h, &QPushButton::clicked, this, [h] { toggleOnOff(h); });
    }
    // The columns end at 60 + 53 + 129 + 200 = 442; the bar takes 444 up to 460, inside the
    // 470-pixel page.
    makeChannelBar(QRect(SetupX + SetupLW + SetupNW + 2 * SetupVW + 2, SetupY, 16, 5 * SetupH));
    connect(title, &QPushButton::clicked, this, [this] {
        // NextTitle works from the caption, so the button's text is the current state; the model
        // gets it in CommitToModel through TitleValue.
        title->setText(CameraRules::NextTitle(title->text()));
        title->update();
    });
    connect(nightMode, &QPushButton::clicked, this, [this] {
        nightMode->setText(nightMode->text() == QLatin1String("AUTO") ? QStringLiteral("OFF") : QStringLiteral("AUTO"));
    });
    connect(installAll, &QPushButton::clicked, this, &CConfig_Camera_Setup::OnInstallAll);
    connect(hiddenAll, &QPushButton::clicked, this, &CConfig_Camera_Setup::OnHiddenAll);
}

// The first row's number tells which camera is on top: "4" means index 3. The bounds keep that
// index and the three after it within the channel array, which CommitToModel relies on because it
// does no clamping itself.
int CConfig_Camera_Setup::firstShown() const
{
    return qBound(0, label[0]->text().toInt() - 1, ConfigModel::Channels - 4);
}

void CConfig_Camera_Setup::RefreshFromModel()
{
    resetChannels();
    FillRows(0);
}

void CConfig_Camera_Setup::FillRows(int first)
{
    const auto &cam = model().camera;
    for (int k = 0; k < 4; ++k) {
        const int c = qBound(0, first + k, ConfigModel::Channels - 1);
        const auto &ch = cam.channel[size_t(c)];
        label[size_t(k)]->setText(QString::number(c + 1));
        name[size_t(k)]->setText(ch.name);
        // Any nonzero value shows as ON, and a commit stores it back as 1.
        install[size_t(k)]->setText(ch.onOff != 0 ? QStringLiteral("ON") : QStringLiteral("OFF"));
        hidden[size_t(k)]->setText(ch.hidden != 0 ? QStringLiteral("ON") : QStringLiteral("OFF"));
    }
    title->setText(CameraRules::TitleCaption(cam.titleEnable));
    nightMode->setText(cam.cameraNightMode != 0 ? QStringLiteral("AUTO") : QStringLiteral("OFF"));
    update();
}

void CConfig_Camera_Setup::CommitToModel()
{
    auto &cam = model().camera;
    const int first = firstShown();
    for (int k = 0; k < 4; ++k) {
        auto &ch = cam.channel[size_t(first + k)];
        ch.name = name[size_t(k)]->text();
        ch.onOff = install[size_t(k)]->text() == QLatin1String("ON") ? 1 : 0;
        ch.hidden = hidden[size_t(k)]->text() == QLatin1String("ON") ? 1 : 0;
    }
    cam.titleEnable = CameraRules::TitleValue(title->text());
    cam.cameraNightMode = nightMode->text() == QLatin1String("AUTO") ? 1 : 0;
}

// One channel at 0 is enough to set them all to 1; they go to 0 only when all were on. States 1,
// 0, 1 become 1, 1, 1, and the next press gives 0, 0, 0.
void CConfig_Camera_Setup::OnInstallAll()
{
    auto &cam = model().camera;
    bool anyOff = false;
    for (int c = 0; c < model().channels(); ++c)
        anyOff = anyOff || cam.channel[size_t(c)].onOff == 0;
    for (int c = 0; c < model().channels(); ++c)
        cam.channel[size_t(c)].onOff = anyOff ? 1 : 0;
    FillRows(firstShown());
}

// Follows the same rule as OnInstallAll for the hidden flag: a mix first becomes all hidden.
void CConfig_Camera_Setup::OnHiddenAll()
{
    auto &cam = model().camera;
    bool anyOff = false;
    for (int c = 0; c < model().channels(); ++c)
        anyOff = anyOff || cam.channel[size_t(c)].hidden == 0;
    for (int c = 0; c < model().channels(); ++c)
        cam.channel[size_t(c)].hidden = anyOff ? 1 : 0;
    FillRows(firstShown());
}

void CConfig_Camera_Setup::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PageBackground::Paint(p, this, 4078);
    p.fillRect(QRect(SetupX, SetupY + SetupH, SetupLW + SetupNW + 2 * SetupVW, 4 * SetupH), ColorRef(0x321c04));
}

} // namespace corvo
