#pragma once

#include "hdcorvo/app/DeviceEventData.h"
#include "hdcorvo/net/IDeviceNet.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <vector>

class DeviceDecoder;

// The tool's side of the conversation with the recorder: every network event, in the order the
// recorder's answers chain (login, device information, name lists, storage, status, snapshots,
// configuration), with the state it gathers on the way. The window it talks to is behind View, so
// the whole chain runs in tests against a scripted library.
class DeviceConversation : public QObject
{
    Q_OBJECT
public:
    class View
    {
    public:
        virtual ~View() = default;
        virtual void showStatus(const QString &text) = 0;
        virtual void hideStatus() = 0;
        virtual void showMessage(const QString &text) = 0;
        virtual void setFirmwareButtonEnabled(bool enabled) = 0;
        virtual void disableDialog() = 0;
        // Ends every modal window above the main one: the panel's open category dialog with its questions
        // and pickers, and the tool's own (message boxes, the firmware file chooser). Nothing the operator
        // edits or answers there can reach a recorder that is gone, and no SAVE may write a settings file
        // after the clean-up.
        virtual void endPanelDialogs() = 0;
        virtual void closeWithCleanup() = 0;
    };

    static constexpr int Channels = DeviceEventData::Channels;
    static constexpr int TransferBufferSize = 131072;
    static constexpr int DecodeBufferSize = 1920 * 1080 * 4;
    static constexpr int DvrInfoBlockSize = 100;
    // Missing key frames count as delivered after this long, so the configuration is still asked for.
    static constexpr int SnapshotWaitMs = 10000;

    DeviceConversation(IDeviceNet &net, DeviceDecoder &decoder, View &view, const QString &workFolder,
                       QObject *parent = nullptr);
    ~DeviceConversation() override;

    // The network library's event callback.
    int OnDeviceNetworkEvent(const NetEvent &event);
    // Cancel, the close box and Escape: disconnect when logged in; the window closes on event 5.
    void cancel() { endLink(); }
    // The tool's own end of the link (Cancel, after OK, after a failed download): the disconnect that
    // follows is expected and not reported as a lost link. A refused request ends the window at once.
    void endLink();
    // Gives up on the key frames still missing and asks for the configuration.
    void snapshotWaitExpired();

    int connectionHandle() const { return m_handle; }
    int dvrTypeCode() const { return m_dvrType; }
    int channelCount() const { return m_channelCount; }
    void setRestartRequested(bool requested) { m_restartRequested = requested; }
    const QByteArray &dvrInfoBlock() const { return m_dvrInfoBlock; }
    const QByteArray &storageBlock() const { return m_storageBlock; }
    const std::array<QList<QByteArray>, 5> &recorderLists() const { return m_recorderLists; }
    std::span<char> transferBuffer() { return m_transferBuffer; }
    static QString snapshotPath(const QString &workFolder, int channel);

signals:
    // Configuration download, upload and apply results (event 22): the data and the audio channel count.
    void transferResult(const NetEvent &event);
    void logFileReceived(const NetEvent &event);
    void firmwareEvent(const NetEvent &event);
    void ntpSynced();

private:
    void onLogin(const NetEvent &event);
    void onDvrInfo(const NetEvent &event);
    void onNameList(const NetEvent &event);
    void onStorage(const NetEvent &event);
    void onStatus(const NetEvent &event);
    void onLiveFrame(const NetEvent &event);
    void onDisconnected();
    void takeSnapshot(int channel, int length);
    bool allSnapshotsDone() const;
    void requestConfiguration();
    void checkRequest(int result);

    IDeviceNet &m_net;
    DeviceDecoder &m_decoder;
    View &m_view;
    QString m_workFolder;
    int m_handle = -1;
    int m_dvrType = 0;
    int m_channelCount = 0;
    bool m_restartRequested = false;
    bool m_endRequested = false;
    bool m_configRequested = false;
    std::array<bool, Channels> m_snapshotDone;
    std::vector<std::vector<char>> m_frameBuffers;
    std::vector<uchar> m_decodeBuffer;
    std::vector<char> m_transferBuffer;
    QByteArray m_dvrInfoBlock;
    QByteArray m_storageBlock;
    std::array<QList<QByteArray>, 5> m_recorderLists;
    QTimer m_snapshotWait;
};
