#pragma once

#include "client/tabs/TabPages.h"
#include "client/tabs/WidgetTabNew.h"

#include <array>

// The container's entry per tab, in record order. Exactly one page pointer is set; the container owns it.
struct VMTabPageEntry
{
    qint32 Type = 0;
    std::array<char, 64> Name{}; // UTF-8, zero-terminated
    WidgetTabBackup *pWidgetTabBackup = nullptr;
    WidgetTabEmap *pWidgetTabEmap = nullptr;
    WidgetTabLive *pWidgetTabLive = nullptr;
    WidgetTabLiveSingle *pWidgetTabLiveSingle = nullptr;
    WidgetTabEventView *pWidgetTabEventView = nullptr;
    WidgetTabNew *pWidgetTabNew = nullptr;

    VMTabPage *Page() const
    {
        if (pWidgetTabBackup)
            return pWidgetTabBackup;
        if (pWidgetTabEmap)
            return pWidgetTabEmap;
        if (pWidgetTabLive)
            return pWidgetTabLive;
        if (pWidgetTabLiveSingle)
            return pWidgetTabLiveSingle;
        if (pWidgetTabEventView)
            return pWidgetTabEventView;
        return pWidgetTabNew;
    }
    QString NameText() const;
};
