#pragma once

#include <QString>

class M4Settings;

// The option, list and slider handlers of the M4 camera, record, playback, display, network and system pages
// (the record page's entry, resolution, quality, frame-rate and mode are M4RecordHandlers). Every choice is stored
// at once; camera controls write the channel chosen in the camera channel list.
class M4PageHandlers
{
public:
    explicit M4PageHandlers(M4Settings &settings) : m_settings(settings) {}

    // Where the governing list stands.
    struct Positions
    {
        int cameraChannel = 0; // Combo_CameraSetup_Channel, 0..n-1
    };

    // A control that only stores its value, by object name and control array index: list positions (the four
    // daylight-saving dates store position + 1), option indexes and slider values. False for any other control,
    // or a position outside its record.
    bool Store(const QString &control, int arrayIndex, int value, const Positions &at);
    // The stored value a simple control shows; -1 for an unknown control.
    int Stored(const QString &control, int arrayIndex, const Positions &at) const;

    struct NetworkFrames
    {
        bool staticIp = false, dhcp = false, pppoe = false, dnsRow = false;
    };
    // Stores the type into both type bytes; the frame of the type shows (PPPoE for anything else).
    NetworkFrames ChooseNetworkType(int type);
    static NetworkFrames FramesOf(int type);

    // The recorder's menu language by its list text; a text outside the table stores nothing.
    bool ChooseLanguage(const QString &itemText);
    // The list text of a stored letter; empty when the letter names none.
    static QString LanguageOfLetter(char letter);

    // The loop-through setup of the 16-channel camera record (whatever the variant shown): the channel list
    // (0..15, 16 "ALL") returns the impedance to show; the impedance list stores for the channel shown, and on
    // "ALL" its focus loss copies into all 17 entries.
    int ChooseLoopThroughChannel(int channel);
    void ChooseLoopThroughImpedance(int channel, int impedance);
    void LeaveLoopThroughImpedance(int channel, int impedance);

private:
    M4Settings &m_settings;
};
