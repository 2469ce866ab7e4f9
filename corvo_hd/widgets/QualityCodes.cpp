/*
 * Maps stored quality codes to four slots and back, from the recorder's table or a set chosen by
 * model code. slotOf finds a slot by searching what code returns. Both next and shown rely on it,
 * so they agree on which codes are unknown.
 */
#include "corvo_hd/widgets/QualityCodes.h"

#include "corvo_hd/panel/ConfigModel.h"

namespace corvo {

namespace {

// The codes that stand for the four slots on recorders that report a quality table.
constexpr std::array<int, QualityCodes::Slots> TableFixedCodes = {16414, 12316, 8218, 4121};

} // namespace

QualityCodes::QualityCodes(const std::array<int, Slots> &table, int modelCode)
    : m_table(table), m_modelCode(modelCode)
{
}

QualityCodes::QualityCodes(const ConfigModel &model) : QualityCodes(model.sysinfo.qualityTable, model.modelCode) {}

int QualityCodes::code(int slot) const
{
    if (slot < 0 || slot >= Slots)
        return -1;
    // A first entry of 0 means there is no table, whatever the other entries hold.
    if (m_table[0] != 0)
        return m_table[size_t(slot)];
    static constexpr std::array<int, Slots> Model3 = {32, 30, 29, 28};
    static constexpr std::array<int, Slots> Others = {32, 30, 28, 26};
    return m_modelCode == 3 ? Model3[size_t(slot)] : Others[size_t(slot)];
}

int QualityCodes::slotOf(int value) const
{
    for (int s = 0; s < Slots; ++s)
        if (code(s) == value)
            return s;
    // With a table, the fixed codes are recognised too, but next answers with a table code: 12316,
    // if not in the table itself, is slot 1 and moves to m_table[2].
    if (m_table[0] != 0)
        for (int s = 0; s < Slots; ++s)
            if (TableFixedCodes[size_t(s)] == value)
                return s;
    return -1;
}

int QualityCodes::next(int value) const
{
    const int slot = slotOf(value);
    return slot < 0 ? value : code((slot + 1) % Slots);
}

QString QualityCodes::shown(int value) const
{
    const int slot = slotOf(value);
    return slot < 0 ? QStringLiteral("?") : Name(slot);
}

QString QualityCodes::Name(int slot)
{
    static const char *const Names[Slots] = {"LOW", "NORMAL", "HIGH", "HIGHEST"};
    return slot >= 0 && slot < Slots ? QString::fromLatin1(Names[slot]) : QStringLiteral("?");
}

} // namespace corvo
