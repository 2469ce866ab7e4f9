#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>

struct PrtcPtzCommand;

// Builds the client's request frames and keeps the request counter whose low 8 bits number them.
// Login resets the counter; live stream, month and day maps, play control, play information,
// playback permission and the moving PTZ commands raise it; everything else carries it unchanged.
class PrtcRequestBuilder
{
public:
    quint8 sequence() const { return m_counter; }
    // True when a reply or media frame numbered `sequence` answers the last numbered request.
    bool answersLastRequest(quint8 sequence) const { return sequence == m_counter; }

    QByteArray login(const QString& user, const QByteArray& digest);
    QByteArray liveStream(quint32 videoMask, quint32 audioMask, quint32 secondStreamMask);
    QByteArray ptz(const PrtcPtzCommand& command);
    QByteArray alarmOut(quint8 output, bool on);
    QByteArray setupInfo();
    // The whole edited setup image back to the recorder.
    QByteArray setupWrite(QByteArrayView image);
    QByteArray dvrStatus();
    QByteArray keepAlive();
    QByteArray audioOpen();
    QByteArray audioData(QByteArrayView block);
    QByteArray audioClose();
    QByteArray playLogin();
    QByteArray playInfo();
    QByteArray monthOfDay(quint16 year, quint8 month);
    QByteArray dayOfHour(quint16 year, quint8 month, quint8 day);
    QByteArray playControl(quint8 subCode, quint32 value);
    QByteArray logList(quint8 days, quint32 firstSecond, quint64 kindMask);
    QByteArray upgradeInfo(quint32 headerWord, const std::array<quint32, 4>& kindSizes);
    QByteArray upgradeData(quint8 partKind, QByteArrayView block);
    QByteArray upgradeEnd();

private:
    quint8 next() { return ++m_counter; }

    quint8 m_counter = 0;
};
