#pragma once

#include "corvo_hd/widgets/PickerRunner.h"

namespace corvo {

class CameraAreaView;
struct ConfigModel;

// One camera's snapshot under its zone grid; the user marks one rectangle of cells.
class CConfig_Camera_Area : public PickerDialog
{
    Q_OBJECT
public:
    // A snapshot larger than this is not read; the built-in picture shows instead.
    static constexpr int MaxWidth = 3840, MaxHeight = 2160;

    explicit CConfig_Camera_Area(const ConfigModel &model, QWidget *parent = nullptr);

    QString imagePath;
    int cameraIndex = 0;
    int left = 0, top = 0, right = 0, bottom = 0;

    CameraAreaView *view = nullptr;

    void OnInitDialog() override;
    void OnClear();

    // The snapshot file as an image, or the built-in picture.
    static QImage Snapshot(const QString &path);

protected:
    void OnOK() override;

private:
    const ConfigModel &m_model;
};

} // namespace corvo
