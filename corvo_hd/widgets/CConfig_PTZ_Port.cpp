/*
 * Shows four serial line settings as lists and turns the chosen entries back into codes through
 * SerialCodes. One index f runs through the labels, the lists, the touched flags and the
 * SerialCodes fields, so their order must agree. The caller sets the codes before opening and
 * reads them afterwards.
 */
#include "corvo_hd/widgets/CConfig_PTZ_Port.h"

#include <QComboBox>
#include <QLabel>

namespace corvo {

CConfig_PTZ_Port::CConfig_PTZ_Port(int cpuTypeSwap, QWidget *parent) : PickerDialog(parent), m_cpuTypeSwap(cpuTypeSwap)
{
    setWindowTitle(tr("PTZ PORT"));
    setFixedSize(250, 190);
    const char *labels[4] = {QT_TR_NOOP("Baud Rate :"), QT_TR_NOOP("Data Bit :"), QT_TR_NOOP("Parity Bit :"),
                             QT_TR_NOOP("Stop Bit :")};
    for (int f = 0; f < 4; ++f) {
        auto *label = new QLabel(tr(labels[f]), this);
        label->setGeometry(12, 12 + f * 34, 90, 24);
        QComboBox *l = list[size_t(f)] = new QComboBox(this);
        l->setObjectName(QStringLiteral("control%1").arg(1600 + f));
        l->setGeometry(108, 12 + f * 34, 130, 24);
        l->addItems(SerialCodes::Entries(SerialCodes::Field(f)));
        // activated comes from a user's choice and not from setCurrentText, so filling the dialog
        // marks nothing as touched.
        connect(l, &QComboBox::activated, this, [this, f] { m_touched[size_t(f)] = true; });
    }
    addOkCancel(tr("Ok"), tr("Cancel"));
}

void CConfig_PTZ_Port::setCodes(const SerialCodes &c)
{
    baudCode = c.baud;
    dataBitsCode = c.dataBits;
    parityCode = c.parity;
    stopBitsCode = c.stopBits;
}

void CConfig_PTZ_Port::OnInitDialog()
{
    if (!title.isEmpty())
        setWindowTitle(title);
    const SerialCodes in = codes();
    for (int f = 0; f < 4; ++f) {
        const auto field = SerialCodes::Field(f);
        list[size_t(f)]->setCurrentText(SerialCodes::EntryOf(field, in[field], m_cpuTypeSwap));
        m_touched[size_t(f)] = false;
    }
}

void CConfig_PTZ_Port::OnOK()
{
    // Starting from the codes given keeps the fields skipped below, as well as one whose text
    // yields a negative code.
    SerialCodes out = codes();
    for (int f = 0; f < 4; ++f) {
        if (!m_touched[size_t(f)])
            continue;
        const auto field = SerialCodes::Field(f);
        const int code = SerialCodes::CodeOf(field, list[size_t(f)]->currentText(), m_cpuTypeSwap);
        if (code >= 0)
            out[field] = code;
    }
    setCodes(out);
}

} // namespace corvo
