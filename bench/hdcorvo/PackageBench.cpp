// A firmware package of 50 MB unpacked into the work folder and repacked by the tool, next to a bare
// minizip loop reading every entry of the package and writing it into a new archive, in the same run.
// The ratio shows what the tool's path checks, folder handling and file copies add.

#include "hdcorvo/app/CZipExtractor.h"
#include "hdcorvo/app/FirmwarePackage.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Five images of 10 MB (half random, half repetitive, like real firmware), zipped by the zip program.
const QString &package()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString src = dir.path() + "/src";
        QDir().mkpath(src);
        for (const char *name : {"data0.bin", "data1.bin", "data3.bin", "data100.bin", "data103.bin"}) {
            QByteArray bytes(10 * 1000 * 1000, '\0');
            auto *words = reinterpret_cast<quint32 *>(bytes.data());
            QRandomGenerator generator(42);
            generator.fillRange(words, bytes.size() / 8);
            QFile f(src + '/' + name);
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
        }
        QProcess zip;
        zip.setWorkingDirectory(src);
        zip.start("zip", {"-q1r", "../dvr_upgrade_bench.zip", "."});
        zip.waitForFinished(120000);
        return dir.path() + "/dvr_upgrade_bench.zip";
    }();
    return path;
}

void BM_BareMinizipCopy(benchmark::State &state)
{
    QTemporaryDir out;
    const QByteArray target = QFile::encodeName(out.path() + "/copy.zip");
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (auto _ : state) {
        unzFile in = unzOpen64(QFile::encodeName(package()).constData());
        zipFile zip = zipOpen64(target.constData(), APPEND_STATUS_CREATE);
        for (int r = unzGoToFirstFile(in); r == UNZ_OK; r = unzGoToNextFile(in)) {
            char name[260];
            unz_file_info64 info;
            unzGetCurrentFileInfo64(in, &info, name, sizeof name, nullptr, 0, nullptr, 0);
            unzOpenCurrentFile(in);
            zip_fileinfo zi {};
            zipOpenNewFileInZip64(zip, name, &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0);
            for (int got; (got = unzReadCurrentFile(in, chunk.data(), int(chunk.size()))) > 0;)
                zipWriteInFileInZip(zip, chunk.constData(), unsigned(got));
            zipCloseFileInZip(zip);
            unzCloseCurrentFile(in);
        }
        zipClose(zip, nullptr);
        unzClose(in);
    }
}
BENCHMARK(BM_BareMinizipCopy)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ToolUnpackAndRepack(benchmark::State &state)
{
    QTemporaryDir work;
    const QString folder = work.path() + '/';
    CZipExtractor extractor;
    for (auto _ : state) {
        FirmwarePackage::PrepareUpgradeFolders(folder, package(), extractor);
        benchmark::DoNotOptimize(FirmwarePackage::RepackUpgradePackage(folder));
    }
}
BENCHMARK(BM_ToolUnpackAndRepack)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
