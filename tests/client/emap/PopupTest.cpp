// The live popup: its picture, its title and how often it repaints.
#include "client/emap/DialogEmapPopup.h"
#include "client/emap/PopupFrameStore.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Fills a buffer row after row with no padding, three bytes to a pixel in the order red, green,
// blue. A 160 by 120 picture takes 57600 bytes. The caller must keep the vector alive while the
// popup reads from its data pointer.
std::vector<uchar> rgb24(int w, int h, QRgb colour)
{
    // Both factors are widened before the multiplication, so the product is formed in size_t and
    // not in int.
    std::vector<uchar> data(size_t(w) * size_t(h) * 3);
    for (size_t i = 0; i < data.size(); i += 3) {
        data[i] = uchar(qRed(colour));
        data[i + 1] = uchar(qGreen(colour));
        data[i + 2] = uchar(qBlue(colour));
    }
    return data;
}

// Makes the repaint throttle countable. The tick handler becomes public, so the test decides when
// a tick happens, and each repaint request ends up in a counter instead of on the screen.
class CountingPopup : public DialogEmapPopup
{
public:
    using DialogEmapPopup::OnRepaintTimer;
    int repaints = 0;

protected:
    // The base version is not called, so a request has no effect beyond the count.
    void RequestRepaint() override { ++repaints; }
};

} // namespace

TEST(DialogEmapPopup, StillPictureStaysForOneFrame)
{
    DialogEmapPopup popup;
    popup.resize(160, 120);
    QPixmap still(160, 120);
    still.fill(Qt::red);
    popup.SetStillImage(still);
    ASSERT_TRUE(popup.IsShowingStill());

    const auto blue = rgb24(160, 120, qRgb(0, 0, 255));
    // The first live frame ends the still state at once but leaves the red pixels in place. The
    // frame after it is the first to replace them.
    popup.SetFrameImage(0, 160, 120, blue.data(), 704, 480, 1'700'000'030, 250, false);
    EXPECT_FALSE(popup.IsShowingStill());
    EXPECT_EQ(popup.GetImage().pixelColor(80, 60), QColor(Qt::red)) << "the first frame only brings the time";
    // The frame time is in milliseconds but cut to whole seconds: the 250 passed in is missing
    // here and shows up in the time text instead.
    EXPECT_EQ(popup.GetFrameTime(), 1'700'000'030'000LL);
    EXPECT_EQ(popup.Store()->TimeText(), QStringLiteral("22:13:50:250"));

    popup.SetFrameImage(0, 160, 120, blue.data(), 704, 480, 1'700'000'031, 0, false);
    EXPECT_EQ(popup.GetImage().pixelColor(80, 60), QColor(Qt::blue));

    // The picture is the popup's own copy: the decoder may reuse its buffer at once.
    auto buffer = rgb24(160, 120, qRgb(0, 255, 0));
    popup.SetFrameImage(0, 160, 120, buffer.data(), 704, 480, 1'700'000'032, 0, false);
    // Overwriting the source after the call would turn the picture black if the popup still
    // pointed into the buffer.
    std::memset(buffer.data(), 0, buffer.size());
    EXPECT_EQ(popup.GetImage().pixelColor(80, 60), QColor(Qt::green));

    // 32-bit rows, as the live road decodes them.
    std::vector<quint32> rgb32(160 * 120, 0xFFFFFF00u);
    // The leading 1 goes with four bytes per pixel, where the calls above pass 0 with three. Each
    // value is 0xAARRGGBB, so 0xFFFFFF00 is opaque yellow. The zeros in place of 704 and 480 don't
    // keep the picture from changing.
    popup.SetFrameImage(1, 160, 120, reinterpret_cast<const uchar *>(rgb32.data()), 0, 0, 1'700'000'033, 0, false);
    EXPECT_EQ(popup.GetImage().pixelColor(80, 60), QColor(Qt::yellow));
}

TEST(DialogEmapPopup, RendersBlackWithoutPictureAndTimeOnlyOverLiveFrames)
{
    DialogEmapPopup popup;
    popup.resize(160, 120);
    QImage canvas(160, 120, QImage::Format_RGB32);
    // Starting from white proves that Render itself paints the black, here checked near two
    // opposite corners.
    canvas.fill(Qt::white);
    {
        // The inner block ends the painter before the canvas is read.
        QPainter p(&canvas);
        popup.Render(p, canvas.size());
    }
    EXPECT_EQ(canvas.pixelColor(3, 3), QColor(Qt::black));
    EXPECT_EQ(canvas.pixelColor(150, 110), QColor(Qt::black));

    const auto grey = rgb24(160, 120, qRgb(90, 90, 90));
    // Sent twice because a first frame may bring just the time, as the test above shows after a
    // still picture.
    popup.SetFrameImage(0, 160, 120, grey.data(), 0, 0, 0, 0, false);
    popup.SetFrameImage(0, 160, 120, grey.data(), 0, 0, 0, 0, false);
    // Draws the popup afresh and counts light pixels in the rows from top up to, but not
    // including, bottom. The picture's grey of 90 stays under the limit of 180, so what is counted
    // is the lettering.
    const auto brightInRows = [&](int top, int bottom) {
        canvas.fill(Qt::black);
        QPainter p(&canvas);
        popup.Render(p, canvas.size());
        p.end();
        int white = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < canvas.width(); ++x)
                white += qGray(canvas.pixel(x, y)) > 180;
        return white;
    };
    EXPECT_GT(brightInRows(100, 120), 0) << "the time is written at the bottom";
    QPixmap still(160, 120);
    // The same grey as the live frames, so the missing time text is the one difference that can
    // change the count.
    still.fill(QColor(90, 90, 90));
    popup.SetStillImage(still);
    EXPECT_EQ(brightInRows(100, 120), 0) << "never over a still picture";
}

TEST(DialogEmapPopup, TitleShortensTheDeviceNameToHalfTheWidth)
{
    // A made-up text measure of 7 pixels per character keeps the result independent of the
    // installed fonts.
    const auto sevenEach = [](const QString &t) { return int(t.size()) * 7; };
    struct Case
    {
        int width;
        const char *device, *title;
    } cases[] = {
        {100, "Gate", "[Gate] Cam"},
        {100, "Entrance", "[Ent..] Cam"},
        {20, "Entrance", "[..] Cam"},
        {0, "", "[] Cam"},
    };
    // At width 100 half is 50 pixels. "[Gate]" measures 42 and stays whole; "[Entrance]" would be
    // 70. "[Ent..]" is 49, and one more letter would make 56. At width 20 nothing but the dots is
    // left, while an empty name gets no dots. The camera name is never cut in these cases.
    for (const Case &c : cases)
        EXPECT_EQ(DialogEmapPopup::BuildTitle(sevenEach, c.width, QString::fromUtf8(c.device), QStringLiteral("Cam")),
                  QString::fromUtf8(c.title))
            << c.width << c.device;
}

TEST(DialogEmapPopup, ThousandFramesInOneSecondRepaintAtMostOncePerTick)
{
    CountingPopup popup;
    popup.resize(80, 60);
    const auto frame = rgb24(80, 60, qRgb(10, 20, 30));
    // Uses up a repaint that may be due from the set-up, so the count starts from a quiet popup.
    popup.OnRepaintTimer();
    popup.repaints = 0;
    // 1000 frames over one second of 40 ms ticks.
    for (int i = 0; i < 1000; ++i) {
        // The frame times advance 40 ms per frame, so frame 26 carries 1 s and 40 ms. They span 40
        // seconds in all, yet the repaints must follow the ticks and not these times.
        popup.SetFrameImage(0, 80, 60, frame.data(), 0, 0, i / 25, (i % 25) * 40, false);
        if (i % 40 == 39)
            popup.OnRepaintTimer();
    }
    // The loop ticks 25 times, after frames 39, 79 and so on up to 999. This is the 26th tick,
    // which gives the upper bound below.
    popup.OnRepaintTimer();
    EXPECT_LE(popup.repaints, 26);
    EXPECT_GE(popup.repaints, 25);
    popup.OnRepaintTimer();
    EXPECT_LE(popup.repaints, 26) << "no frame, no repaint";
}

TEST(DialogEmapPopup, ClickNamesTheCamera)
{
    DialogEmapPopup popup;
    settings::VMEMapItemInfo item{};
    item.DeviceID = 17;
    item.Channel = 5;
    popup.SetItemInfo(item);
    popup.resize(80, 60);
    QSignalSpy spy(&popup, &DialogEmapPopup::sig_EmapSelectCamera);
    // A release without a press before it is enough to send the signal, and the right button does
    // it too.
    QTest::mouseRelease(&popup, Qt::RightButton, {}, QPoint(10, 10));
    // Stops the test here if no signal came, since the next lines index into the first one.
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].value<unsigned short>(), 17);
    EXPECT_EQ(spy[0][1].toInt(), 5);
}

TEST(PopupFrameStore, LocalTimeReadsAsUtc)
{
    // Without the local flag the seconds are just multiplied by 1000, and the 999 ms are dropped
    // instead of rounded up.
    EXPECT_EQ(PopupFrameStore::FrameTimeOf(1'700'000'030, 999, false), 1'700'000'030'000LL);
    // With the flag set, the value is shifted so that reading it as UTC shows the local clock. In
    // a zone one hour ahead, 22:13:50 UTC has to read 23:13:50, which makes the value 3'600'000
    // larger.
    const qint64 local = PopupFrameStore::FrameTimeOf(1'700'000'030, 0, true);
    const QDateTime shown = QDateTime::fromSecsSinceEpoch(1'700'000'030, Qt::LocalTime);
    // The expected time comes from the machine's own zone, so the check holds wherever the test
    // runs.
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(local, Qt::UTC).time(), shown.time());
}
