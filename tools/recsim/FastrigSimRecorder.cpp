/*
 * Plays the recorder's side of the dialogue. Receive logs a frame, applies the staged silences and
 * passes it to answer, which decodes it and dispatches on the command byte. A read is answered at
 * once with the ready reply, the image cut into numbered blocks and an end frame. A write runs
 * over several frames: the start clears the pending state, data blocks gather there without a
 * reply, and the end frame either copies them all into the image or leaves it untouched. The
 * section table fixes the block count that both directions are checked against.
 */
#include "tools/recsim/FastrigSimRecorder.h"

#include "tools/recsim/FastrigSimFactory.h"
#include "tools/recsim/FastrigSimWire.h"

namespace {

QByteArray word(int v)
{
    QByteArray b;
    b.append(char((v >> 8) & 0xFF)).append(char(v & 0xFF));
    return b;
}

// The casts to unsigned char keep a byte of 0x80 or more from being sign-extended; the caller
// makes sure that at + 1 is inside the array.
int wordAt(const QByteArray &bytes, int at)
{
    return (static_cast<unsigned char>(bytes.at(at)) << 8) | static_cast<unsigned char>(bytes.at(at + 1));
}

} // namespace

bool FastrigSimRecorder::Faults::Parse(const QString &text)
{
    const QString name = text.section(QLatin1Char('='), 0, 0);
    bool ok = true;
    // A bare name counts as 1, so "drop-block" leaves out block 1 and "drop-block=3" block 3; a
    // value that is not a whole number makes the parse fail.
    const int value = text.contains(QLatin1Char('=')) ? text.section(QLatin1Char('='), 1).toInt(&ok) : 1;
    if (!ok)
        return false;
    if (name == QLatin1String("refuse-read")) refuseRead = value;
    else if (name == QLatin1String("refuse-write")) refuseWrite = value;
    else if (name == QLatin1String("ready-status")) readyStatus = value;
    else if (name == QLatin1String("bad-ready-sum")) badReadySum = true;
    else if (name == QLatin1String("bad-end-sum")) badEndSum = true;
    else if (name == QLatin1String("bad-language-sum")) badLanguageSum = true;
    else if (name == QLatin1String("drop-block")) dropBlock = value;
    else if (name == QLatin1String("double-block")) doubleBlock = value;
    else if (name == QLatin1String("corrupt-block")) corruptBlock = value;
    else if (name == QLatin1String("wrong-count")) wrongCount = value;
    else if (name == QLatin1String("silence-after")) silenceAfter = value;
    else if (name == QLatin1String("cut-after")) cutAfter = value;
    else if (name == QLatin1String("fail-write")) failWrite = true;
    else if (name == QLatin1String("endless-answer")) endlessAnswer = true;
    else return false;
    return true;
}

FastrigSimRecorder::FastrigSimRecorder(Family family, int modelCode, const QByteArray &password,
                                       const QByteArray &languages, const Faults &faults)
    : m_family(family), m_model(modelCode), m_passwordLength(family == Family::M4 ? 6 : 8),
      m_channels(ChannelsOf(family, modelCode)), m_password(password.left(m_passwordLength)), m_languages(languages),
      m_faults(faults), m_image(8192, '\0')
{
    // Requests are compared over the full fixed length, so a shorter password is filled up with
    // NULs: four characters on an M4 gain two.
    m_password.append(QByteArray(m_passwordLength - m_password.size(), '\0'));
    if (m_faults.readyStatus < 0)
        m_faults.readyStatus = family == Family::M4 ? 2 : 3;
    if (family == Family::M4)
        FastrigSimFactory::FillM4(m_image, m_channels);
    else
        FastrigSimFactory::FillH264(m_image, m_channels);
}

int FastrigSimRecorder::ChannelsOf(Family family, int modelCode)
{
    if (family == Family::M4)
        return modelCode == 3 ? 4 : modelCode == 4 ? 8 : modelCode == 5 ? 16 : 0;
    if (modelCode == 12 || modelCode == 13 || modelCode == 16 || modelCode == 19)
        return 4;
    if (modelCode == 14 || modelCode == 17 || modelCode == 20)
        return 8;
    return 16;
}

QList<FastrigSimRecorder::Section> FastrigSimRecorder::sections() const
{
    const int n = m_channels;
    if (m_family == Family::M4)
        return {{0x0000, 28 * n + 12 + (n == 16 ? 18 : 0)}, {0x0400, 173 * (n + 1) + 12}, {0x1000, 25 * n + 352},
                {0x1400, 8}, {0x1480, 12}, {0x1500, 180}, {0x1600, 72}};
    return {{0x0000, 16 * n + 8 * n + 8 * n + 12}, {0x0400, 177 * (n + 1) + 12},
            {0x1200, 50 * n + 3 * n + 4 * (n + 1) + 643}, {0x1900, 8}, {0x1980, 7},
            {0x1A00, 4 * (n + 1) + 183}, {0x1B00, 872}};
}

int FastrigSimRecorder::BlockTotal() const
{
    int total = 0;
    // Blocks do not cross sections, so each section rounds up by itself: 140 bytes take (140 + 15)
    // / 16 = 9 blocks, the last with 12 bytes. A four-camera H264 model comes to 191.
    for (const Section &s : sections())
        total += (s.size + 15) / 16;
    return total;
}

void FastrigSimRecorder::SetImage(const QByteArray &image)
{
    // An image of another size is ignored, which keeps the 8192 bytes that the section addresses
    // count on.
    if (image.size() == m_image.size())
        m_image = image;
}

void FastrigSimRecorder::logFrame(const QByteArray &frame)
{
    QByteArray shown = frame;
    // Command frames carry the password after the length byte: keep it out of the log.
    const QByteArray code = frame.mid(1, 2);
    // Characters 0 to 12 hold "X", the command, two words and the length, the last three the
    // checksum and "Y"; an 8-character password is masked at 13 to 28.
    if ((code == "01" || code == "11" || code == "14") && frame.size() > 16)
        for (int i = 13; i < frame.size() - 3; ++i)
            shown[i] = '*';
    m_log.append(QString::fromLatin1(shown));
}

QList<QByteArray> FastrigSimRecorder::Receive(const QByteArray &frame)
{
    logFrame(frame);
    ++m_received;
    // With a value of 3, frames 1 to 3 are answered; later ones are logged but do not reach
    // answer, so they change no pending data.
    if (m_faults.silenceAfter >= 0 && m_received > m_faults.silenceAfter)
        return {};
    if (m_faults.cutAfter >= 0 && m_received > m_faults.cutAfter) {
        if (m_received > m_faults.cutAfter + 1)
            return {};
        // The frame still takes full effect here, even one that ends a write; only its reply is
        // cut.
        const QList<QByteArray> whole = answer(frame);
        return whole.isEmpty() ? whole : QList<QByteArray> {whole.first().left(whole.first().size() / 2)};
    }
    return answer(frame);
}

QList<QByteArray> FastrigSimRecorder::answer(const QByteArray &frame)
{
    const auto bytes = FastrigSimWire::Decode(frame);
    if (!bytes || bytes->isEmpty() || !FastrigSimWire::SumOk(*bytes))
        return {};
    const quint8 command = quint8(bytes->at(0));
    switch (command) {
    case 0x01:
    case 0x11:
    case 0x14:
        return commandReplies(command, *bytes);
    case 0x15: {
        if (bytes->size() < 7)
            return {};
        const int number = wordAt(*bytes, 1);
        const int address = wordAt(*bytes, 3);
        const int length = quint8(bytes->at(5));
        // A data block gets no reply, so a bad one is just remembered here and makes endReplies
        // turn down the whole write.
        if (bytes->size() != 7 + length || number >= BlockTotal() || address + length > m_image.size())
            m_pendingBad = true;
        else
            m_pending.insert(address, bytes->mid(6, length));
        ++m_pendingFrames;
        return {};
    }
    case 0x16:
        return endReplies();
    case 0x30:
        return {FastrigSimWire::Encode(char(0x31) + QByteArray(1, char(m_languages.size())) + m_languages,
                                       m_faults.badLanguageSum ? 1 : 0)};
    default:
        return {};
    }
}

QList<QByteArray> FastrigSimRecorder::commandReplies(quint8 command, const QByteArray &bytes)
{
    const bool read = command == 0x01;
    // The size test comes first so that at(5) exists. The wordAt calls below lean on it too, as
    // they are reached only with a matching password.
    const bool wellFormed = bytes.size() == 7 + m_passwordLength && bytes.at(5) == m_passwordLength;
    const bool passwordOk = wellFormed && bytes.mid(6, m_passwordLength) == m_password;
    if (read && (m_faults.refuseRead || !passwordOk))
        return {FastrigSimWire::Encode(QByteArray("\x03") + char(passwordOk ? m_faults.refuseRead : 1))};
    if (!read && !passwordOk)
        return {QByteArrayLiteral("X1301") + "Y"};
    // Only 0x11 meets the staged refusal; 0x14 passes it and starts the write.
    if (command == 0x11 && m_faults.refuseWrite)
        return {QByteArrayLiteral("X13") + QByteArray::number(m_faults.refuseWrite).rightJustified(2, '0') + "Y"};
    const bool fits = wordAt(bytes, 1) == m_model && wordAt(bytes, 3) == BlockTotal();
    const int status = fits ? m_faults.readyStatus : 5;
    const int count = m_faults.wrongCount >= 0 ? m_faults.wrongCount : BlockTotal();
    const QByteArray ready = FastrigSimWire::Encode(QByteArray(1, char(read ? 0x02 : 0x12)) + char(status) + '\0'
                                                        + word(count),
                                                    m_faults.badReadySum ? 1 : 0);
    if (!read) {
        m_pending.clear();
        m_pendingFrames = 0;
        m_pendingBad = false;
        return {ready};
    }
    // A ready reply that is not the family's own go-ahead stands alone.
    if (status != (m_family == Family::M4 ? 2 : 3))
        return {ready};
    QList<QByteArray> replies {ready};
    int number = 0;
    for (const Section &s : sections()) {
        // The number runs on across sections while the offset restarts: with four H264 cameras,
        // block 8 lies at 128 and block 9 at 0x0400.
        for (int off = 0; off < s.size; off += 16, ++number) {
            const int length = qMin(16, s.size - off);
            const QByteArray block = QByteArray(1, char(0x15)) + word(number) + word(s.address + off) + char(length)
                + m_image.mid(s.address + off, length);
            // The loop still advances the number, so a dropped block leaves a gap in the
            // numbering.
            if (number == m_faults.dropBlock)
                continue;
            const QByteArray encoded = FastrigSimWire::Encode(block, number == m_faults.corruptBlock ? 1 : 0);
            replies.append(encoded);
            if (number == m_faults.doubleBlock)
                replies.append(encoded);
        }
    }
    replies.append(FastrigSimWire::Encode(QByteArray("\x05\x00\x00", 3), m_faults.badEndSum ? 1 : 0));
    return replies;
}

QList<QByteArray> FastrigSimRecorder::endReplies()
{
    const bool hadData = m_pendingFrames > 0;
    QMap<int, QByteArray> pending;
    // The swap empties the pending blocks whatever the outcome, so a second end frame without new
    // data is refused.
    pending.swap(m_pending);
    const int frames = m_pendingFrames;
    const bool bad = m_pendingBad;
    m_pendingFrames = 0;
    m_pendingBad = false;
    // Both counts are needed: a repeated address raises the frame count but not the map's size, so
    // 191 frames with one repeat leave 190 entries and fail.
    if (!hadData || bad || m_faults.failWrite || frames != BlockTotal() || pending.size() != BlockTotal())
        return {QByteArrayLiteral("X1818Y")};
    for (auto it = pending.begin(); it != pending.end(); ++it)
        m_image.replace(it.key(), it.value().size(), it.value());
    ++m_writes;
    return {QByteArrayLiteral("X1717Y")};
}
