#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace ProbeOutput {

// Each event the probe reports is one line of compact JSON on standard output.
inline void print(const QJsonObject& object)
{
    QTextStream(stdout) << QJsonDocument(object).toJson(QJsonDocument::Compact) << Qt::endl;
}

} // namespace ProbeOutput
