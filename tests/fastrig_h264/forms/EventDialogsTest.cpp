/*
 * Checks that the e-mail and FTP dialogs write to the event section only when they are accepted.
 * Each block builds a dialog on the same EventSection, fills its boxes by name, closes it with OK
 * or Cancel and then reads the section's raw bytes. The blocks of a test build on each other,
 * since what one dialog stored is what the next one opens with.
 */
#include "tests/fastrig_common/forms/FormsApp.h"

#include "fastrig_h264/EventSection.h"
#include "fastrig_h264/H264Defaults.h"
#include "fastrig_h264/H264Settings.h"
#include "fastrig_h264/forms/EventDialogs.h"
#include "fastrig_h264/forms/H264Lists.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The second constructor argument is the video type, 0 here. Only the model code is set in the
// defaults; their other fields keep their initial values.
H264Settings defaults(int model)
{
    H264Settings s(model, 0);
    H264Defaults d;
    d.modelCode = model;
    s.SetAllDefaults(d);
    return s;
}

TEST(FastrigEventDialogs, EmailStoresOnOkOnly)
{
    ensureFormsApp();
    H264Settings s = defaults(12);
    EventSection &ev = s.event;
    const H264Lists lists = H264Lists::Fill(4, 12, 0);
    QList<int> messages;
    {
        EmailForm form(ev, lists.emailSends, [&](int id) { messages.append(id); }, 1, 1033, false);
        form.Box("txtSMTPPort")->setText(QString()); // emptied: the port stays
        // 31 characters are the most the 32-byte field can take with its closing NUL, which the
        // byte comparison below includes.
        form.Box("txtEmailAddress_Receive(0)")->setText(QString(31, QLatin1Char('a')));
        form.show();
        QTest::keyClick(form.Box("txtEmailAddress_Send"), Qt::Key_Return); // Enter acts as OK
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(ev.U32(ev.SmtpPortAt()), 25u);
    EXPECT_EQ(ev.Bytes(ev.EmailAt() + EventSection::EmailReceive, 32), QByteArray(31, 'a') + QByteArray(1, '\0'));
    EXPECT_TRUE(messages.isEmpty());
    {
        EmailForm form(ev, lists.emailSends, [&](int id) { messages.append(id); }, 1, 1033, false);
        // Unlike an emptied box, "0" is a value: it replaces port 25 with four zero bytes.
        form.Box("txtSMTPPort")->setText(QStringLiteral("0"));
        form.cmd_OK_Click();
    }
    EXPECT_EQ(ev.Bytes(ev.SmtpPortAt(), 4), QByteArray(4, '\0'));
    const QByteArray before = ev.bytes();
    {
        EmailForm form(ev, lists.emailSends, nullptr, 1, 1033, false);
        form.Box("txtSMTPServerIP")->setText(QStringLiteral("mail.example"));
        form.reject(); // Cancel stores nothing
    }
    EXPECT_EQ(ev.bytes(), before);
}

TEST(FastrigEventDialogs, FtpAllEntryAndDataTypeOnOk)
{
    ensureFormsApp();
    H264Settings s = defaults(14);
    EventSection &ev = s.event;
    const H264Lists lists = H264Lists::Fill(8, 14, 0);
    {
        FTPForm form(ev, lists.channelsAll, lists.ftpImages, 1, 1033, false);
        EXPECT_EQ(form.Box("txtFtpID")->text(), QStringLiteral("anonymous"));
        form.FTPDataType()->button(1)->click();
        form.reject();
    }
    EXPECT_EQ(ev.U8(ev.FtpAt() + EventSection::FtpDataType), 0); // Cancel keeps the old data type
    {
        FTPForm form(ev, lists.channelsAll, lists.ftpImages, 1, 1033, false);
        // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the
        // signal is sent by hand. Index 8 follows channels 0 to 7 and is the ALL entry.
        form.Combo_FTPTrigger_Channel()->setCurrentIndex(8);
        emit form.Combo_FTPTrigger_Channel()->activated(8);
        form.FTPTrigger_Sensor()->button(1)->setChecked(true);
        form.FTPTrigger_Motion()->button(0)->setChecked(true);
        form.Box("txtFtpID")->setText(QString());
        form.Box("txtFtpPassword")->setText(QString());
        form.cmd_OK_Click();
    }
    // Nine entries are read, the eight channels and ALL itself: a choice made on ALL must reach
    // each of them once OK is pressed.
    for (int e = 0; e <= 8; ++e) {
        EXPECT_EQ(ev.U8(ev.FtpTriggerSensorAt(e)), 1) << e;
        EXPECT_EQ(ev.U8(ev.FtpTriggerMotionAt(e)), 0) << e;
    }
    EXPECT_EQ(ev.U8(ev.FtpTriggerSelectedAt()), 8);
    EXPECT_EQ(ev.Text(ev.FtpAt() + EventSection::FtpId, 32), QStringLiteral("anonymous")); // an empty id stays
}

} // namespace
