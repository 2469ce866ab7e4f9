#pragma once

#include <QString>

class ByteRecord;
class M4Settings;
class M4Surface;

// The seven page refreshes: each copies its records' fields into the page's controls and writes nothing back.
// A value a control cannot take leaves that control as it was and the refresh goes on with the next one. The camera
// page and the motion sensitivity show the channel their lists stand on; the lists of the other pages are put on
// the stored channel first.
class M4PageRefresh
{
public:
    M4PageRefresh(const M4Settings &settings, M4Surface &surface) : m_settings(settings), m_surface(surface) {}

    void Camera();
    void Record();
    void Event();
    void Playback();
    void Display();
    void Network();
    void System();
    void All();

    // The "Current" caption for a frame-rate total: the total, capped at the budget of the resolution.
    static QString CappedTotal(double total, int resolution, int videoType);
    // A 4-byte address as dotted decimal text, byte 0 first.
    static QString Address(const ByteRecord &record, int offset);
    // A 4-byte big-endian port number as decimal text; empty when its first byte does not fit a signed number.
    static QString Port(const ByteRecord &record, int offset);

private:
    // Puts a list on the stored position and gives the position it then has.
    int selectStored(const QString &list, int position);

    const M4Settings &m_settings;
    M4Surface &m_surface;
};
