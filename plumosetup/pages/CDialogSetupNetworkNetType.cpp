/*
 * Edits the device's network settings, with each change written to the image at once. Rows 0 to 3
 * are choice lists handled by OnValueChanged; rows 4 to 7 are typed addresses handled by
 * OnTextChanged, and addressOffset tells the two kinds apart. The address rows are meant for
 * STATIC and are hidden under DHCP.
 */
#include "plumosetup/pages/CDialogSetupNetworkNetType.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/pages/AddressText.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CControlSetupItem.h"

namespace {

constexpr int kDdnsRow = 0, kNetTypePortRow = 1, kWebPortRow = 2, kNetTypeTypeRow = 3;

// Rows 4..7: IP address, subnet mask, gateway, DNS.
int addressOffset(int row)
{
    // The image order differs from the row order: the gateway at 9734 comes before the mask at
    // 9738.
    static const int offsets[] = {9730, 9738, 9734, 9742};
    return row >= 4 && row <= 7 ? offsets[row - 4] : -1;
}

}

void CDialogSetupNetworkNetType::CreateItems()
{
    for (int row = 0; row < kRows; ++row) {
        CreateRowButton(row, false);
        CreateValueControl(row, addressOffset(row) >= 0 ? CControlSetupItem::TextEntry : CControlSetupItem::OptionList);
    }
}

bool CDialogSetupNetworkNetType::ShowItem(int rowId)
{
    if (rowId == 0) {
        SetRowsVisible(true);
        // SetRowsVisible acts on the rows as a whole, so the address rows must be set again
        // afterwards to stay hidden under DHCP.
        showAddresses(ValueControl(kNetTypeTypeRow)->SelectedIndex() == 0);
    }
    return false;
}

void CDialogSetupNetworkNetType::showAddresses(bool show)
{
    for (int row = 4; row <= 7; ++row) {
        RowButton(row)->setVisible(show);
        ValueControl(row)->setVisible(show);
    }
}

void CDialogSetupNetworkNetType::LoadValues()
{
    SetChoices(kDdnsRow, {GetSetupText(5), GetSetupText(6)});
    // Counting from 0, the chooser's index is the port number itself, up to 65535.
    ValueControl(kNetTypePortRow)->SetChoiceRange(0, 65536);
    ValueControl(kWebPortRow)->SetChoiceRange(0, 65536);
    SetChoices(kNetTypeTypeRow, {QStringLiteral("STATIC"), QStringLiteral("DHCP")});
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    ValueControl(kDdnsRow)->SelectChoice(int(ImageField::byte(kDdns).read(*parser)));
    // Two bytes wide, as a port can exceed 255; kPort and kWebPort lie two bytes apart.
    ValueControl(kNetTypePortRow)->SelectChoice(int(ImageField {kPort, 2, -1}.read(*parser)));
    ValueControl(kWebPortRow)->SelectChoice(int(ImageField {kWebPort, 2, -1}.read(*parser)));
    for (int row = 4; row <= 7; ++row) {
        std::array<quint8, 4> b {};
        for (int i = 0; i < 4; ++i)
            b[std::size_t(i)] = quint8(ImageField::byte(addressOffset(row) + i).read(*parser));
        ValueControl(row)->SetText(AddressText::format(b));
    }
    const int type = int(ImageField::byte(kType).read(*parser));
    ValueControl(kNetTypeTypeRow)->SelectChoice(type);
    showAddresses(ValueControl(kNetTypeTypeRow)->SelectedIndex() == 0);
}

void CDialogSetupNetworkNetType::OnValueChanged(CControlSetupItem* item, int index)
{
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    if (item == ValueControl(kDdnsRow)) {
        ImageField::byte(kDdns).write(*parser, quint32(index));
    } else if (item == ValueControl(kNetTypePortRow)) {
        ImageField {kPort, 2, -1}.write(*parser, quint32(index));
    } else if (item == ValueControl(kWebPortRow)) {
        ImageField {kWebPort, 2, -1}.write(*parser, quint32(index));
    } else if (item == ValueControl(kNetTypeTypeRow)) {
        // Switching to DHCP hides the addresses but leaves their stored bytes alone.
        showAddresses(index == 0);
        ImageField::byte(kType).write(*parser, quint32(index));
    }
}

void CDialogSetupNetworkNetType::OnTextChanged(CControlSetupItem* item)
{
    CSetupParser* parser = Parser();
    // Without a parser the loop does not start; an item outside rows 4 to 7 writes nothing.
    for (int row = 4; parser && row <= 7; ++row) {
        if (ValueControl(row) != item)
            continue;
        const std::array<quint8, 4> b = AddressText::parse(item->GetText());
        // Same byte order as in LoadValues, which reads b[0] from the lowest offset.
        parser->SetBytes(addressOffset(row), reinterpret_cast<const char*>(b.data()), 4);
    }
}
