#pragma once

#include <QString>

#include <array>

namespace corvo {

struct ConfigModel;

// Picture quality: four slots LOW, NORMAL, HIGH, HIGHEST whose stored codes depend on the recorder, either
// its own quality table or a fixed set by model.
class QualityCodes
{
public:
    static constexpr int Slots = 4;

    QualityCodes(const std::array<int, Slots> &table, int modelCode);
    explicit QualityCodes(const ConfigModel &model);

    int code(int slot) const;
    // The slot of a stored code, -1 when it has none.
    int slotOf(int code) const;
    // The code of the next slot (HIGHEST wraps to LOW); a code without a slot stays as it is.
    int next(int code) const;
    // The slot's name, or "?" for a code without one.
    QString shown(int code) const;

    static QString Name(int slot);

private:
    std::array<int, Slots> m_table;
    int m_modelCode;
};

} // namespace corvo
