/*
 * Builds the form body that carries frames out and cuts the reply frames out of the answer.
 */
#include "fastrig_common/HttpReply.h"

namespace HttpReply {

std::optional<QList<QByteArray>> Split(const QByteArray &answer)
{
    const qsizetype start = answer.indexOf("<start>");
    if (start < 0)
        return std::nullopt;
    // Skips the 7 characters of "<start>".
    const qsizetype from = start + 7;
    const qsizetype end = answer.indexOf("<end>", from);
    if (end < 0)
        return std::nullopt;
    QList<QByteArray> lines;
    for (QByteArray line : answer.mid(from, end - from).split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            lines.append(line);
    }
    // Markers with nothing between them give an empty list, not nullopt.
    return lines;
}

QByteArray FormBody(const QByteArray &frames)
{
    // Frames "ABC" give "MODE=5&OP=16&LEN= 3&REQ=ABC".
    return "MODE=5&OP=16&LEN= " + QByteArray::number(frames.size()) + "&REQ=" + frames;
}

} // namespace HttpReply
