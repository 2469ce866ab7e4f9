#pragma once

#include <QByteArray>
#include <QList>

// Turns the window's PTZ commands into the recorder's packets. A move is sent as a speed packet and an operation
// packet; a move repeated with the same speed is held back (the window repeats while a button is held).
class FocusPtz
{
public:
    // The packets to send, in order; empty for a command the recorder has no operation for.
    QList<QByteArray> map(int iCommand, int iChannel, int iSpeed, int iSpeedRange, int iPreset);

private:
    int m_command = 0;
    int m_speed = 0;
};
