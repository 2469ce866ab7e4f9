#pragma once

#include <QByteArray>
#include <QDialog>
#include <QVector>

class EventSection;
class ZoneGridWidget;

// The 18 × 22 cell table of a channel's 50-byte zone: cell (r, k) is bit 22·r + k, least significant bit first.
QVector<QVector<bool>> ConvertArraytoCtrlFormat(const EventSection &event, int channel);
// The 50 bytes of a cell table; the four upper bits of the last byte stay 0.
QByteArray PackZoneCells(const QVector<QVector<bool>> &cells);

// The motion-zone dialog of one channel: the grid over the channel's picture (only with a direct link); OK stores
// the channel's 50 bytes, Cancel nothing.
class MotionDetectionZoneForm : public QDialog
{
    Q_OBJECT
public:
    static constexpr int Rows = 18;
    static constexpr int Columns = 22;

    MotionDetectionZoneForm(EventSection &event, int channel, int videoType, bool directLink, int launchFlag,
                            QWidget *parent = nullptr);

    // "<program folder>/tmp/KestrinImage_CHnn.jpg", nn the 0-based channel index in two digits.
    static QString PicturePath(int channel);
    QString RequestedPicture() const { return m_picture; }
    ZoneGridWidget *Zone() const { return m_zone; }
    void SaveZone();

protected:
    void showEvent(QShowEvent *event) override;

private:
    EventSection &m_event;
    int m_channel;
    int m_launchFlag;
    QString m_picture;
    ZoneGridWidget *m_zone;
};
