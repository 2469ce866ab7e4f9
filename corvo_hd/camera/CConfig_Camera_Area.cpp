#include "corvo_hd/camera/CConfig_Camera_Area.h"

#include "corvo_hd/camera/CameraAreaView.h"
#include "corvo_hd/panel/ConfigModel.h"
#include "platform/RegularFile.h"

#include <QBuffer>
#include <QImageReader>

namespace corvo {

CConfig_Camera_Area::CConfig_Camera_Area(const ConfigModel &model, QWidget *parent) : PickerDialog(parent), m_model(model)
{
    setWindowTitle(tr("Camera Area"));
    view = new CameraAreaView(this);
    view->move(10, 10);
    auto *clear = new QPushButton(tr("Clear"), this);
    clear->setObjectName(QStringLiteral("control4571"));
    setFixedSize(620, 535);
    clear->setGeometry(10, height() - 34, 74, 26);
    addOkCancel(tr("Ok"), tr("Cancel"));
    connect(clear, &QPushButton::clicked, this, &CConfig_Camera_Area::OnClear);
}

QImage CConfig_Camera_Area::Snapshot(const QString &path)
{
    const QImage builtIn(QStringLiteral(":/corvo_hd/bmp/4096.png"));
    if (path.isEmpty())
        return builtIn;
    // The snapshots lie in the work folder: only a regular file at the name is a snapshot (a FIFO would hold
    // the panel for ever, a link may name any file), and none larger than a camera's picture in 32 bits.
    QByteArray bytes;
    if (platform::RegularFile::read(path, qint64(MaxWidth) * MaxHeight * 4 + 1024, bytes)
        != platform::RegularFile::Status::Ok)
        return builtIn;
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    QImageReader reader(&file);
    const QSize size = reader.size();
    // The size comes from the file's header: a picture too large for a camera is not decoded at all.
    if (size.isValid() && size.width() <= MaxWidth && size.height() <= MaxHeight) {
        const QImage image = reader.read();
        if (!image.isNull())
            return image;
    }
    return builtIn;
}

void CConfig_Camera_Area::OnInitDialog()
{
    const int c = qBound(0, cameraIndex, ConfigModel::Channels - 1);
    const int type = qint8(m_model.sysinfo.cameraType[size_t(c)] & 0xFF);
    const AreaGrid grid = AreaGrid::For(m_model.modelCode, type, m_model.general.videoFormat);
    view->setup(Snapshot(imagePath), grid);
    grid.clamp(left, top, right, bottom);
    view->left = left;
    view->top = top;
    view->right = right;
    view->bottom = bottom;
}

void CConfig_Camera_Area::OnClear()
{
    view->left = view->top = view->right = view->bottom = 0;
    view->update();
}

void CConfig_Camera_Area::OnOK()
{
    left = view->left;
    top = view->top;
    right = view->right;
    bottom = view->bottom;
}

} // namespace corvo
