/*
 * Converts a channel's motion zone between the packed bits of the event section and a table of
 * cells, and lets the user edit that table on a grid. The constructor unpacks the stored bytes
 * into the grid; OK packs the grid and writes it back before the dialog closes. Unpacking and
 * packing must keep the same bit order, or a zone saved unchanged would come back altered. The
 * dialog holds a reference to the section, which must outlive it.
 */
#include "fastrig_h264/forms/MotionDetectionZoneForm.h"

#include "fastrig_common/forms/FormWindow.h"
#include "fastrig_common/forms/ZoneGridWidget.h"
#include "fastrig_h264/EventSection.h"

#include <QCoreApplication>
#include <QPushButton>

using FormWindow::Twips;

namespace {
// 18 × 22 cells are 396 bits, or 49.5 bytes, rounded up to 50.
constexpr int kZoneBytes = 50;
} // namespace

QVector<QVector<bool>> ConvertArraytoCtrlFormat(const EventSection &event, int channel)
{
    const QByteArray zone = event.Bytes(event.ZoneAt(channel), kZoneBytes);
    QVector<QVector<bool>> cells(MotionDetectionZoneForm::Rows,
                                 QVector<bool>(MotionDetectionZoneForm::Columns, false));
    for (int r = 0; r < MotionDetectionZoneForm::Rows; ++r)
        for (int k = 0; k < MotionDetectionZoneForm::Columns; ++k) {
            // Row 1, column 3 is bit 22 + 3 = 25, found in byte 3 as bit 1.
            const int b = MotionDetectionZoneForm::Columns * r + k;
            // The size test comes first, so cells beyond a short byte array read as off instead of
            // past its end.
            cells[r][k] = b / 8 < zone.size() && (quint8(zone[b / 8]) >> (b % 8)) & 1;
        }
    return cells;
}

QByteArray PackZoneCells(const QVector<QVector<bool>> &cells)
{
    // Only set cells are written below, so the zero fill is what clears the others.
    QByteArray out(kZoneBytes, '\0');
    // The size tests accept a smaller table; its missing cells are stored as off.
    for (int r = 0; r < MotionDetectionZoneForm::Rows && r < cells.size(); ++r)
        for (int k = 0; k < MotionDetectionZoneForm::Columns && k < cells[r].size(); ++k)
            if (cells[r][k]) {
                const int b = MotionDetectionZoneForm::Columns * r + k;
                out[b / 8] = char(quint8(out[b / 8]) | (1u << (b % 8)));
            }
    return out;
}

QString MotionDetectionZoneForm::PicturePath(int channel)
{
    return QCoreApplication::applicationDirPath()
        + QStringLiteral("/tmp/KestrinImage_CH%1.jpg").arg(channel, 2, 10, QLatin1Char('0'));
}

MotionDetectionZoneForm::MotionDetectionZoneForm(EventSection &event, int channel, int videoType, bool directLink,
                                                 int launchFlag, QWidget *parent)
    : QDialog(parent), m_event(event), m_channel(channel), m_launchFlag(launchFlag)
{
    setObjectName(QStringLiteral("MotionDetectionZoneForm"));
    setWindowTitle(QStringLiteral("Detection Zone")); // not translated
    FormWindow::SetFormIcon(this);
    m_zone = new ZoneGridWidget(Rows, Columns, this);
    m_zone->setGeometry(Twips(240), Twips(120), Twips(5280), Twips(3600));
    m_zone->setVideoSystem(videoType);
    // Without a direct link m_picture stays empty and the grid gets no picture.
    if (directLink) {
        m_picture = PicturePath(channel);
        m_zone->setPicture(m_picture);
    }
    m_zone->setZone(ConvertArraytoCtrlFormat(event, channel));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdDetectionSave"));
    ok->setGeometry(Twips(3000), Twips(4680), Twips(1215), Twips(735));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdDetectionCancel"));
    cancel->setGeometry(Twips(4320), Twips(4680), Twips(1215), Twips(735));
    connect(ok, &QPushButton::clicked, this, [this] {
        SaveZone();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    FormWindow::FixAndCentre(this, 5805, 5520);
}

void MotionDetectionZoneForm::SaveZone()
{
    m_event.SetBytes(m_event.ZoneAt(m_channel), PackZoneCells(m_zone->zone()));
}

void MotionDetectionZoneForm::showEvent(QShowEvent *event)
{
    FormWindow::KeepOnTop(this, m_launchFlag);
    QDialog::showEvent(event);
}
