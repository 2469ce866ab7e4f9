#pragma once

#include "fastrig_m4/M4CameraRecord.h"
#include "fastrig_m4/M4DisplayRecord.h"
#include "fastrig_m4/M4EventRecord.h"
#include "fastrig_m4/M4NetworkRecord.h"
#include "fastrig_m4/M4PlaybackRecord.h"
#include "fastrig_m4/M4RecordRecord.h"
#include "fastrig_m4/M4SystemRecord.h"

#include <QByteArray>
#include <QString>

#include <array>

struct M4Defaults;

// The M4 installer's settings: the camera, record and event records of all three variants side by side (only
// the current variant's are read or written), the four shared records, the video type and the login password.
class M4Settings
{
public:
    explicit M4Settings(int channels = 4, int videoType = 0);

    int channels() const { return m_channels; }
    QString modelText() const;
    int modelCode() const;
    int videoType() const { return m_videoType; }
    // Chooses the variant (4, 8 or 16 channels); the other variants' records keep their contents.
    void SetVariant(int channels);
    void SetVideoType(int videoType) { m_videoType = videoType; }

    // The password as the frames send it: exactly 6 bytes, NUL-padded.
    QByteArray password() const { return m_password; }
    void SetPassword(const QString &password);

    M4CameraRecord &camera() { return m_cameras[index()]; }
    const M4CameraRecord &camera() const { return m_cameras[index()]; }
    M4RecordRecord &record() { return m_records[index()]; }
    const M4RecordRecord &record() const { return m_records[index()]; }
    M4EventRecord &event() { return m_events[index()]; }
    const M4EventRecord &event() const { return m_events[index()]; }
    const M4CameraRecord &cameraOf(int channels) const;
    M4CameraRecord &cameraOf(int channels);

    // The seven defaults, for the current variant and the shared records.
    void SetAllDefaults(const M4Defaults &defaults);

    M4PlaybackRecord playback;
    M4DisplayRecord display;
    M4NetworkRecord network;
    M4SystemRecord system;

private:
    int index() const;

    int m_channels = 4;
    int m_videoType = 0;
    QByteArray m_password;
    std::array<M4CameraRecord, 3> m_cameras {M4CameraRecord(4), M4CameraRecord(8), M4CameraRecord(16)};
    std::array<M4RecordRecord, 3> m_records {M4RecordRecord(4), M4RecordRecord(8), M4RecordRecord(16)};
    std::array<M4EventRecord, 3> m_events {M4EventRecord(4), M4EventRecord(8), M4EventRecord(16)};
};
