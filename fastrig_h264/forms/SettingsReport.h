#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class H264Settings;
struct H264Lists;

// The readable report of every setting of the H264 installer ("Save as Txt File"): the seven pages in page order,
// labelled with the captions the windows show in the chosen language. Nothing reads the file back.
class SettingsReport
{
public:
    struct Input
    {
        const H264Settings &settings;
        const H264Lists &lists;
        int languageId = 0;
        bool languageLoaded = false; // captions take the language's texts only when its library was loaded
    };

    // The report's lines as composed, before the language conversion; empty strings are blank lines.
    static QStringList Lines(const Input &input);
    // Japanese, Korean and Russian get every narrow character in its full-width form; a language without a row of
    // the language table keeps the line as it is.
    static QString ConvertLineForLanguage(const QString &line, int languageId);
    // The file's bytes: UTF-16LE with a byte-order mark, CR LF after every line.
    static QByteArray Encode(const QStringList &lines, int languageId);
    // Writes the report to a temporary file beside `path` and renames it over `path`, so a failure never leaves a
    // half-written report behind; false with `error` set when that fails.
    static bool WriteSettingsReport(const QString &path, const Input &input, QString *error = nullptr);
};
