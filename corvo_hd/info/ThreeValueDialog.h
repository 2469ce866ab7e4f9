#pragma once

#include "corvo_hd/panel/CategoryDialog.h"

#include <array>

namespace corvo {

// A category of three cycling values in one section, with no pages: the values are copied from the model
// when the dialog opens, change only by clicks on their cells, and reach the model on SAVE.
class ThreeValueDialog : public CategoryDialog
{
    Q_OBJECT
public:
    static constexpr int Count = 3;

    bool OnSave() override;
    void OnClick(int cell);

    std::array<int, Count> values{};
    std::array<CImageButton *, Count> label{}, value{};

protected:
    ThreeValueDialog(ConfigPanelState &state, ConfigCategory category, const QString &title,
                     const std::array<QString, Count> &captions, QWidget *parent);
    // Reads the section and shows it; called by the subclass once it can answer the questions below.
    void open();

    virtual std::array<int *, Count> modelValues() = 0;
    virtual int next(int cell, int current) const = 0;
    virtual QString text(int cell, int current) const = 0;
    virtual void showValues();

    void paintOverlay(QPainter &painter) override;
};

} // namespace corvo
