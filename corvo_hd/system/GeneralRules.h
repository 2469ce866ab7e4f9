#pragma once

#include <QString>

namespace corvo {

struct ConfigModel;

// The general settings page's cells and how their captions stand for the model's values.
struct GeneralRules
{
    struct Cells
    {
        QString videoFormat, videoManual, keyTone, unitAddress, baseCamera, menuTimeout, forcedDeletion;
        QString backupConfirm, overwrite;
        int language = -1; // combo box selection, -1 none
        int dayMode = 0;
    };

    static Cells Load(const ConfigModel &model, int languageCount);
    // Values whose caption reads as none of its forms keep the stored value; so does a stored language
    // outside the list, which the combo box cannot show.
    static void Commit(const Cells &cells, ConfigModel &model);
};

} // namespace corvo
