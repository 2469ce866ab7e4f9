// Feeds arbitrary reply lines to a read and to a write, as a recorder could send them.
#include "tests/fastrig_common/TransferFakes.h"

#include "fastrig_common/TransferEngine.h"
#include "fastrig_h264/H264Settings.h"
#include "fastrig_h264/H264TransferImage.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

// The lines reach the engine one after another through the fake link, with no wait between them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // QCoreApplication keeps a reference to argc and uses argv for its whole life, so these are
    // static, and one application serves every input.
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    const QList<QByteArray> lines = QByteArray(reinterpret_cast<const char *>(data), int(size)).split('\n');
    // Each pass builds its own settings, link and engine, so nothing the read leaves behind can
    // affect the write.
    for (bool write : {false, true}) {
        H264Settings settings(12);
        H264TransferImage image(settings);
        FakeLink link(false);
        ScriptUi ui;
        TransferEngine engine(TransferProfile::H264(), image, ui);
        engine.SetLink(&link);
        write ? engine.StartWrite() : engine.StartRead();
        for (const QByteArray &line : lines)
            link.Reply(line);
        engine.End();
    }
    return 0;
}
