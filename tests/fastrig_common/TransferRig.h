#pragma once

#include "TransferFakes.h"
#include "tests/tools/EventLoop.h"

#include "fastrig_common/TransferEngine.h"

#include <memory>

// An installer's settings, transfer side and engine on a link, with scripted windows.
template <typename Settings, typename Image> struct TransferRig
{
    TransferRig(TransferLink *link, TransferProfile profile, Settings initial)
        : settings(std::move(initial)), image(settings)
    {
        profile.sendIntervalMs = 2;
        engine = std::make_unique<TransferEngine>(profile, image, ui);
        engine->SetLink(link);
    }
    // Runs a write or a read to its end; the message id shown, or -1 (a fixed text, or nothing).
    int run(bool write)
    {
        ui.messages.clear();
        ui.texts.clear();
        if (!(write ? engine->StartWrite() : engine->StartRead()))
            return -1;
        TestLoop::waitFor([&] { return !ui.messages.isEmpty() || !ui.texts.isEmpty(); }, 30000);
        return ui.messages.value(0, -1);
    }
    ScriptUi ui;
    Settings settings;
    Image image;
    std::unique_ptr<TransferEngine> engine;
};
