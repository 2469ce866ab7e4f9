#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

// The recorder's answer to a form post carries reply frames one per line between "<start>" and "<end>".
namespace HttpReply {

// The non-empty lines between the first "<start>" and the first "<end>" after it (a carriage return before a line
// feed is not part of the line); nullopt when either marker is missing.
std::optional<QList<QByteArray>> Split(const QByteArray &answer);

// The form body of a post: "MODE=5&OP=16&LEN=", a blank, the decimal length of the frames, "&REQ=" and the frames.
QByteArray FormBody(const QByteArray &frames);

} // namespace HttpReply
