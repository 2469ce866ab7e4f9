/*
 * Adds the model code to the shared installer command line. The base parser runs first with the
 * password limit; the model then follows from the channel count, or from a single leftover item
 * that must agree with that count.
 */
#include "fastrig_h264/forms/H264CommandLine.h"

#include "fastrig_h264/H264Model.h"

#include <QCoreApplication>

namespace {

constexpr int kPasswordLength = 8;

QString tr(const char *text) { return QCoreApplication::translate("H264CommandLine", text); }

// The first model of the list with this channel count: the line names no model, the count decides.
int firstModelWith(int channels)
{
    for (int code = H264Model::kFirstModel; code <= H264Model::kLastModel; ++code)
        if (H264Model::ChannelsOf(code) == channels)
            return code;
    return H264Model::kFirstModel;
}

} // namespace

H264CommandLine H264CommandLine::Parse(const QStringList &given, const std::function<QString()> &stdinLine)
{
    H264CommandLine c;
    // The cast assigns just the base part, so modelCode and modelGiven hold their defaults until
    // they are set below.
    static_cast<InstallerCommandLine &>(c) = InstallerCommandLine::Parse(given, stdinLine, kPasswordLength);
    if (!c.valid)
        return c;
    c.modelCode = firstModelWith(c.channels);
    if (c.rest.size() == 1) {
        int code = 0;
        // Cleared while the item is checked, so both early returns report failure; it is set again
        // once range and channel count have passed.
        c.valid = false;
        if (!Number(c.rest[0], H264Model::kFirstModel, H264Model::kLastModel, &code)) {
            c.error = tr("The model code must be a number from 12 to 21.");
            return c;
        }
        if (H264Model::ChannelsOf(code) != c.channels) {
            c.error = tr("Model %1 has %2 channels, not %3.").arg(code).arg(H264Model::ChannelsOf(code)).arg(c.channels);
            return c;
        }
        c.valid = true;
        c.modelCode = code;
        c.modelGiven = true;
    }
    return c;
}

bool H264CommandLine::NamesNoRecorder(const QString &noPasswordMarker) const
{
    return InstallerCommandLine::NamesNoRecorder(noPasswordMarker, kPasswordLength);
}
