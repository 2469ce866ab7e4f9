/*
 * Runs one transfer at a time as a state machine fed by link signals and two timers. A read sends
 * one request, then collects blocks until the end frame has them checked together. A write passes
 * the ready reply twice: the first is answered with a bare end frame, a failure reply then
 * triggers the language request, and a matching language list starts the write again, this time
 * with data. m_kind gates it all: replies and ticks that arrive while it is None do not move a
 * transfer. Every ending goes through stop().
 */
#include "fastrig_common/TransferEngine.h"

#include "fastrig_common/FastrigLog.h"
#include "fastrig_common/HexText.h"
#include "fastrig_common/LanguageTable.h"
#include "fastrig_common/TransferImage.h"
#include "fastrig_common/TransferLink.h"
#include "fastrig_common/TransferUi.h"
#include "fastrig_common/TransmitFrame.h"

namespace {

// Text ids handed to the TransferUi, so the values have to match its text table. None of them is
// 0, because finish() takes 0 as no message.
enum Text : int {
    ReadCaption = 245, WriteCaption = 246, PortClosed = 264, NoAnswer = 269, RefusedPassword = 274,
    RefusedOther = 275, BadChecksum = 276, ReadDone = 277, CountMismatch = 278, BadEndChecksum = 279,
    BadBlock = 281, AskFirst = 282, AskSecond = 283, AskTitle = 284, WriteDone = 285, BadStatus = 307
};

} // namespace

// The profile is copied, while the image and the UI are held by reference and must outlive the
// engine. Neither timer is single-shot, so both go on ticking until stopped.
TransferEngine::TransferEngine(const TransferProfile &profile, TransferImage &image, TransferUi &ui, QObject *parent)
    : QObject(parent), m_profile(profile), m_image(image), m_ui(ui)
{
    connect(&m_watch, &QTimer::timeout, this, &TransferEngine::onWatchTick);
    connect(&m_pacing, &QTimer::timeout, this, &TransferEngine::onSendTick);
}

TransferEngine::~TransferEngine() = default;

void TransferEngine::SetLink(TransferLink *link)
{
    if (m_link)
        disconnect(m_link, nullptr, this, nullptr);
    m_link = link;
    if (m_link) {
        connect(m_link, &TransferLink::ReplyFrame, this, &TransferEngine::OnReply);
        connect(m_link, &TransferLink::AnswerUnreadable, this, &TransferEngine::onAnswerUnreadable);
        connect(m_link, &TransferLink::Lost, this, &TransferEngine::onAnswerUnreadable);
    }
}

bool TransferEngine::StartRead()
{
    if (!m_link || m_kind != Kind::None)
        return false;
    if (m_link->IsSerial() && !m_link->IsOpen()) {
        m_ui.ShowMessage(PortClosed);
        return false;
    }
    // Set before the first send, because restartWatch() does nothing while the kind is None and
    // the transfer would run without a watch.
    m_kind = Kind::Read;
    m_blocks = QVector<QByteArray>(m_image.BlockCount());
    m_blocksPresent = 0;
    // No block count equals -1, so an end frame that comes without a good ready reply ends in
    // CountMismatch.
    m_announced = -1;
    m_image.ClearImage();
    m_link->DiscardInput();
    m_ui.SetCaption(ReadCaption);
    m_ui.ShowProgress(0, m_link->IsSerial() ? m_image.BlockCount() : m_profile.networkTicks);
    m_networkTicks = 0;
    sendCommand(TransmitFrame::ReadRequest);
    return true;
}

bool TransferEngine::StartWrite()
{
    if (!m_link || m_kind != Kind::None)
        return false;
    if (m_link->IsSerial() && !m_link->IsOpen()) {
        m_ui.ShowMessage(PortClosed);
        return false;
    }
    m_kind = Kind::Write;
    m_languageChecked = false;
    m_dataPhase = false;
    m_link->DiscardInput();
    m_ui.SetCaption(WriteCaption);
    m_ui.ShowProgress(0, m_link->IsSerial() ? m_image.BlockCount() : m_profile.networkTicks);
    m_networkTicks = 0;
    m_image.BuildImage();
    sendCommand(TransmitFrame::WriteStart);
    return true;
}

void TransferEngine::End() { stop(true); }

void TransferEngine::stop(bool dropOutput)
{
    m_watch.stop();
    m_pacing.stop();
    m_networkTicks = 0;
    m_dataPhase = false;
    if (m_kind == Kind::None)
        return;
    // Cleared before the window is closed, so that an End() called from the closing window returns
    // early and does not close it again.
    m_kind = Kind::None;
    if (m_link) {
        m_link->DiscardInput();
        if (dropOutput)
            m_link->DiscardOutput();
    }
    m_ui.CloseTransfer();
}

void TransferEngine::finish(int messageId)
{
    stop(false);
    if (messageId)
        m_ui.ShowMessage(messageId);
}

void TransferEngine::giveUp()
{
    stop(true);
    m_ui.ShowMessage(NoAnswer);
}

void TransferEngine::send(const QByteArray &frames)
{
    if (m_link)
        m_link->Send(frames);
    restartWatch();
}

void TransferEngine::sendCommand(quint8 command)
{
    m_blockNumber = 0;
    send(TransmitFrame::CommandFrame(command, m_image.ModelCode(), m_image.BlockCount(), m_image.Password()));
}

void TransferEngine::sendEnd()
{
    send(TransmitFrame::EndFrame(m_image.BlockCount()));
}

void TransferEngine::restartWatch()
{
    if (m_kind == Kind::None)
        return;
    // On a serial link start() begins the full timeout anew. A running network watch is left
    // alone, so sending does not put off its next tick: with the default 60 ticks of 1000 ms, the
    // transfer ends about a minute after m_networkTicks last stood at 0.
    if (m_link && m_link->IsSerial()) {
        m_watch.start(m_profile.receiveTimeoutMs);
    } else if (!m_watch.isActive()) {
        m_watch.start(m_profile.networkTickMs);
    }
}

void TransferEngine::onWatchTick()
{
    if (m_kind == Kind::None) {
        m_watch.stop();
        return;
    }
    if (m_link && m_link->IsSerial()) {
        // In the block phase the watch runs from the last frame that left the port: one stuck in it for the whole
        // watch will not leave.
        if (m_link->InputWaiting() && !m_dataPhase)
            return;
        giveUp();
        return;
    }
    ++m_networkTicks;
    m_ui.ShowProgress(m_networkTicks, m_profile.networkTicks);
    if (m_networkTicks >= m_profile.networkTicks)
        giveUp();
}

void TransferEngine::onAnswerUnreadable()
{
    if (m_kind != Kind::None)
        giveUp();
}

void TransferEngine::OnReply(const QByteArray &frame)
{
    if (m_kind == Kind::None)
        return;
    if (m_link && m_link->IsSerial())
        restartWatch();
    if (m_kind == Kind::Read)
        handleRead(frame);
    else
        handleWrite(frame);
}

// The command is read from the two digits after X, apart from Parse(), so a damaged ready or end
// frame is still recognised and ends the read with the message for its kind.
void TransferEngine::handleRead(const QByteArray &frame)
{
    const auto command = HexText::ByteAt(frame, 1);
    if (!command || !frame.startsWith('X'))
        return;
    const auto parsed = TransmitFrame::Parse(frame);
    switch (*command) {
    case TransmitFrame::ReadRefused:
        finish(refusalStatus(frame) == 1 ? RefusedPassword : RefusedOther);
        return;
    case TransmitFrame::ReadReady: {
        // Five bytes follow the command: the status, one byte not looked at, the block count with
        // its high byte first, and the checksum. In X020300012C32Y the count is 0x012C = 300, and
        // 02+03+00+01+2C gives 32.
        if (!parsed || parsed->bytes.size() != 5 || !parsed->sumMatches()) {
            finish(BadChecksum);
            return;
        }
        if (!m_profile.readReadyChecksumOnly && quint8(parsed->bytes[0]) != 3) {
            finish(BadStatus);
            return;
        }
        m_announced = quint8(parsed->bytes[2]) << 8 | quint8(parsed->bytes[3]);
        return;
    }
    case TransmitFrame::DataBlock: {
        const auto number = HexText::WordAt(frame, 3);
        if (!number || *number >= m_blocks.size() || frame.size() < 3 || !frame.endsWith('Y'))
            return;
        // A block received twice replaces the first copy but is counted once, so m_blocksPresent
        // is the number of different blocks held.
        if (m_blocks[*number].isEmpty())
            ++m_blocksPresent;
        m_blocks[*number] = frame.mid(1, frame.size() - 2);
        m_ui.ShowProgress(*number, m_blocks.size());
        return;
    }
    case TransmitFrame::ReadEnd: {
        if (!parsed || parsed->bytes.size() != 3 || !parsed->sumMatches()) {
            finish(BadEndChecksum);
            return;
        }
        if (m_blocksPresent != m_blocks.size() || m_announced != m_blocks.size()) {
            finish(CountMismatch);
            return;
        }
        finish(m_image.FinishRead(m_blocks) ? ReadDone : BadBlock);
        return;
    }
    default:
        return;
    }
}

void TransferEngine::handleWrite(const QByteArray &frame)
{
    const auto command = HexText::ByteAt(frame, 1);
    if (!command || !frame.startsWith('X'))
        return;
    const auto parsed = TransmitFrame::Parse(frame);
    switch (*command) {
    case TransmitFrame::WriteRefused: {
        const int status = refusalStatus(frame);
        // Status 1 and 2 are final. Anything else, including the -1 of an unreadable status, is
        // put to the operator as a question.
        if (status == 1 || status == 2) {
            finish(status == 1 ? RefusedPassword : RefusedOther);
            return;
        }
        if (m_ui.AskYesNo(AskFirst, AskSecond, AskTitle)) {
            // Timers can fire while the question is open, so the transfer may already be over when
            // Yes is given.
            if (m_kind == Kind::Write)
                sendCommand(TransmitFrame::WriteConfirm);
        } else {
            finish(0);
        }
        return;
    }
    case TransmitFrame::WriteReady: {
        const auto status = HexText::ByteAt(frame, 3);
        // An unreadable status is an empty optional, which differs from any expected value and
        // lands here too. The end frame still goes out, since the stop that follows leaves the
        // output alone.
        if (status != m_profile.writeReadyStatus) {
            sendEnd();
            if (m_profile.writeReadyStatusText.isEmpty()) {
                finish(BadStatus);
            } else {
                stop(false);
                m_ui.ShowText(m_profile.writeReadyStatusText);
            }
            return;
        }
        if (!m_languageChecked) {
            sendEnd();
            return;
        }
        // A repeated ready reply while blocks are being paced out would otherwise rebuild the
        // image and start again at block 0.
        if (m_dataPhase)
            return;
        if (!parsed || parsed->bytes.size() != 5 || !parsed->sumMatches()) {
            finish(BadChecksum);
            return;
        }
        const int announced = quint8(parsed->bytes[2]) << 8 | quint8(parsed->bytes[3]);
        // The recorder must take exactly our image; another count would cut it short or run past it.
        if (announced != m_image.BlockCount()) {
            sendEnd();
            finish(CountMismatch);
            return;
        }
        startDataPhase();
        return;
    }
    case TransmitFrame::LanguageList: {
        // The first byte is the number of letters n, then come the letters and the checksum, n + 2
        // bytes in all. X3102454BC3Y gives n = 2 and the letters EK.
        const int n = parsed && !parsed->bytes.isEmpty() ? quint8(parsed->bytes[0]) : -1;
        if (n < 0 || parsed->bytes.size() != n + 2 || !parsed->sumMatches()) {
            finish(BadChecksum);
            return;
        }
        languageCheck(parsed->bytes.mid(1, n));
        return;
    }
    case TransmitFrame::WriteDone:
        if (frame == "X1717Y")
            finish(WriteDone);
        return;
    case TransmitFrame::WriteFailed:
        if (!m_languageChecked) {
            m_networkTicks = 0;
            send(TransmitFrame::LanguageRequestFrame());
        } else if (frame == "X1818Y") {
            finish(CountMismatch);
        }
        return;
    default:
        return;
    }
}

// The digits 10 mean 10 in decimal and 16 in hexadecimal. Unreadable digits give -1, which matches
// no status the callers test for.
int TransferEngine::refusalStatus(const QByteArray &frame) const
{
    if (m_profile.refusalStatusDecimal)
        return HexText::DecimalAt(frame, 3).value_or(-1);
    const auto b = HexText::ByteAt(frame, 3);
    return b ? int(*b) : -1;
}

void TransferEngine::languageCheck(const QByteArray &letters)
{
    if (letters.contains(m_image.MenuLanguage())) {
        m_languageChecked = true;
        m_networkTicks = 0;
        m_ui.SetCaption(WriteCaption);
        sendCommand(TransmitFrame::WriteStart);
        return;
    }
    QString text = QStringLiteral("Language Error!! Selected Language -") + QLatin1Char(' ');
    for (char letter : letters) {
        if (!m_profile.languageNames.isEmpty()) {
            if (m_profile.languageNames.contains(letter))
                text += m_profile.languageNames.value(letter) + QLatin1Char(' ');
        } else if (const LanguageRow *row = LanguageTable::ByLetter(letter)) {
            text += row->name + QLatin1Char(' ');
        }
    }
    stop(false);
    m_ui.ShowText(text);
}

void TransferEngine::startDataPhase()
{
    m_dataPhase = true;
    // StartWrite() has packed the image before; packing it again puts the block walk back at the
    // first block.
    m_image.BuildImage();
    m_blockNumber = 0;
    if (!m_link->IsSerial()) {
        QByteArray frames;
        for (quint16 n = 0; n < m_image.BlockCount(); ++n)
            frames += TransmitFrame::DataFrame(n, m_image.NextBlockText(n));
        frames += TransmitFrame::EndFrame(m_image.BlockCount());
        // On the network everything leaves in one Send(), end frame included, so no pacing follows
        // and the data phase is already over.
        m_dataPhase = false;
        send(frames);
        return;
    }
    m_pacing.start(m_profile.sendIntervalMs);
}

void TransferEngine::onSendTick()
{
    if (m_kind != Kind::Write || !m_link) {
        m_pacing.stop();
        return;
    }
    // A frame goes out only once the previous one has left the port.
    if (m_link->Busy())
        return;
    // A tick that finds the port busy returns above without touching the watch, so a stuck frame
    // lets it run out. At 50 ms per tick, 300 blocks take at least 15 seconds.
    if (!m_image.LastBlockSent()) {
        m_ui.ShowProgress(m_blockNumber, m_image.BlockCount());
        m_link->Send(TransmitFrame::DataFrame(m_blockNumber, m_image.NextBlockText(m_blockNumber)));
        ++m_blockNumber;
        restartWatch();
        return;
    }
    m_pacing.stop();
    // From here on onWatchTick() again lets waiting input extend the wait, now for the final
    // reply.
    m_dataPhase = false;
    sendEnd();
}
