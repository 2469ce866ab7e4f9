/*
 * Declares the widget that pages use as their one entry to the screen. Nearly all operations
 * forward straight to the model, so they change state without drawing; the widget's timer later
 * sees that a repaint is due and calls for it. The model is shared by the input handler, which
 * changes it on mouse events, and the renderer, which draws from it. ChangeLayout and SetPTZMode
 * also refresh the pointer shape, and SetZoomMode adds the pointer position. The model's signals
 * are passed on under the same names.
 */
#pragma once

#include "client/screen/ScreenInput.h"
#include "client/screen/ScreenModel.h"
#include "client/screen/ScreenRenderer.h"
#include "client/screen/ScreenTexture.h"

#include <QOpenGLWidget>
#include <memory>

// The video canvas of every view: a thin OpenGL widget around the screen model, its renderer and its
// input handler. Pages call the operations below (and the rest through Model()) on the GUI thread;
// SetTileImage and ClearAllTileImages may be called from any thread.
class QDrawScreen : public QOpenGLWidget {
  Q_OBJECT

public:
  // Starts the repaint timer at once, so the widget needs a thread with a running event loop even
  // before it is shown.
  explicit QDrawScreen(QWidget *parent = nullptr);
  ~QDrawScreen() override;

  // The widget keeps ownership. A change made straight on the model does not refresh the pointer
  // shape; that waits for the next mouse event or a call that runs ApplyCursor.
  ScreenModel &Model() { return *m_model; }
  // The picture as last drawn, before it goes to the widget's texture (the zoom navigator goes on top).
  const QImage &Picture() const { return m_renderer->Offscreen(); }
  // Driving the handler directly skips the ApplyCursor call that the mouse event handlers make
  // after it.
  ScreenInput &Input() { return *m_input; }

  // Layouts and pages.
  int ChangeLayout(int layout, bool pageMode, int page) {
    // The model has to change first, since ApplyCursor reads the wanted cursor back from it; the
    // result is kept meanwhile for the caller.
    const int result = m_model->ChangeLayout(layout, pageMode, page);
    ApplyCursor();  // leaving 1x1 ends PTZ mode and its cursor at once
    return result;
  }
  // Unlike ChangeLayout, this leaves the pointer shape alone.
  int ApplyLayout(int layout, bool pageMode, int page) { return m_model->ApplyLayout(layout, pageMode, page); }
  int GetLayout() const { return m_model->GetLayout(); }
  int GetPrevLayout() const { return m_model->GetPrevLayout(); }
  int GetPage() const { return m_model->GetPage(); }
  int GetPageFirstTile() const { return m_model->GetPageFirstTile(); }
  int GetSelectedTile() const { return m_model->GetSelectedTile(); }
  void SetSelectedTile(int tile) { m_model->SetSelectedTile(tile); }
  int GetSelectedTilePage(int layout) const { return m_model->GetSelectedTilePage(layout); }
  int GetNextPage(int tileCount) const { return m_model->GetNextPage(tileCount); }
  void SetTileCount(int count) { m_model->SetTileCount(count); }
  bool IsTileVisible(int tile) const { return m_model->IsTileVisible(tile); }
  QRect GetTileRect(int tile) const { return m_model->GetTileRect(tile); }
  void InitializeScreen(const QString &tabName, const ScreenTabDescription &tab, int width, int height) {
    m_model->InitializeScreen(tabName, tab, width, height);
  }
  void ReInitializeScreen(const ScreenTabDescription &tab) { m_model->ReInitializeScreen(tab); }
  void SetSearchMode() { m_model->SetSearchMode(); }
  void SetPlayerMode(bool on) { m_model->SetPlayerMode(on); }
  void SetBackgroundColor(int r, int g, int b) { m_model->SetBackgroundColor(r, g, b); }
  void ClearAllTileTexts(bool spare1, bool spare2, bool resolution, bool deviceName, bool cameraName, bool time) {
    m_model->ClearAllTileTexts(spare1, spare2, resolution, deviceName, cameraName, time);
  }

  // Pictures and the tile state the pages use most. imageType: kImageRgb24 or kImageRgb32 rows.
  static constexpr int kImageRgb24 = ScreenModel::kImageRgb24;
  static constexpr int kImageRgb32 = ScreenModel::kImageRgb32;
  // Touches the model and no widget function, which is what lets a decoder thread call it:
  // update() is left to the timer on the GUI thread. A picture stored just after a tick therefore
  // waits about 30 ms before its repaint is requested.
  void SetTileImage(int layout, int tile, int imageType, int decodedWidth, int decodedHeight, int offset,
                    const unsigned char *data, int srcWidth, int srcHeight, int sec, int msec, bool localTime) {
    m_model->SetTileImage(layout, tile, imageType, decodedWidth, decodedHeight, offset, data, srcWidth, srcHeight,
                          sec, msec, localTime);
  }
  void SetTileFreeze(int tile, bool freeze, const char *rgb24, int width, int height) {
    m_model->SetTileFreeze(tile, freeze, rgb24, width, height);
  }
  bool IsTileFrozen(int tile) const { return m_model->IsTileFrozen(tile); }
  void ClearTileImage(int tile, bool takeLock = true) { m_model->ClearTileImage(tile, takeLock); }
  void ClearAllTileImages() { m_model->ClearAllTileImages(); }
  QImage GetTileImage(int tile) const { return m_model->GetTileImage(tile); }
  QString GetCurrentPlayTime(int tile, const QString &format) const { return m_model->GetCurrentPlayTime(tile, format); }
  void InitializeTile(int tile) { m_model->InitializeTile(tile); }
  void SetTileDeviceName(int tile, const QString &name) { m_model->SetTileDeviceName(tile, name); }
  void SetTileCameraName(int tile, const QString &name) { m_model->SetTileCameraName(tile, name); }
  void SetTileColor(int tile, int r, int g, int b) { m_model->SetTileColor(tile, r, g, b); }
  void SetTileVideoLoss(int tile, bool on) { m_model->SetTileVideoLoss(tile, on); }
  void SetTileMotion(int tile, bool on) { m_model->SetTileMotion(tile, on); }
  void SetTileDualStream(int tile, bool on) { m_model->SetTileDualStream(tile, on); }
  void SetTileAudio(int tile, bool on) { m_model->SetTileAudio(tile, on); }
  void SetTileAudioPlaying(int tile, bool on) { m_model->SetTileAudioPlaying(tile, on); }
  int GetAudioPlayingTile() const { return m_model->GetAudioPlayingTile(); }
  void SetTilePTZ(int tile, bool on) { m_model->SetTilePTZ(tile, on); }
  void SetTileAviRecording(int tile, bool on) { m_model->SetTileAviRecording(tile, on); }
  void SetTileResolutionText(int tile, const QString &text) { m_model->SetTileResolutionText(tile, text); }
  void SetTileTimeText(int tile, const QString &text) { m_model->SetTileTimeText(tile, text); }
  void SetTileCameraInfo(int tile, const uchar *maskRecord) { m_model->SetTileCameraInfo(tile, maskRecord); }
  QSize GetTileImageSize(int tile) const { return m_model->GetTileImageSize(tile); }
  void SetMotionStatus(unsigned short deviceId, int kind, int mask) { m_model->SetMotionStatus(deviceId, kind, mask); }
  void SetVideoLossStatus(unsigned short deviceId, int kind, int mask) {
    m_model->SetVideoLossStatus(deviceId, kind, mask);
  }

  // OSD and display options.
  void SetDisplayDeviceTitle(bool on) { m_model->SetDisplayDeviceTitle(on); }
  void SetDisplayCameraTitle(bool on) { m_model->SetDisplayCameraTitle(on); }
  void SetDisplayCameraStatus(bool on) { m_model->SetDisplayCameraStatus(on); }
  void SetDisplayTime(bool on) { m_model->SetDisplayTime(on); }
  void SetOSDFontSize(int size) { m_model->SetOSDFontSize(size); }
  void SetDisplayRatio(int ratio) { m_model->SetDisplayRatio(ratio); }
  void SetDateTimeFormat(const QString &format) { m_model->SetDateTimeFormat(format); }

  // PTZ mouse mode and digital zoom around the pointer.
  void SetPTZMode(bool on);
  bool IsPTZMode() const { return m_model->IsPTZMode(); }
  // Takes the pointer position at the moment of the call, in widget coordinates. When the call
  // comes from a button or menu elsewhere, that point can lie outside the widget, even at negative
  // coordinates.
  void SetZoomMode(int factor);
  int GetZoomMode() const { return m_model->GetZoomMode(); }

signals:
  // Relayed from the model. iEventType is a SCREEN_EVENT code and gives the values their meaning:
  // with SME_PTZ_CONTROL (9), an iValue2 of 1 is SPTZ_LEFT and 32 is SPTZ_STOP.
  void sig_ScreenEvent(int iEventType, int iValue1, int iValue2, int iValue3);
  void sig_RequestTabMappingCamera(unsigned short wDeviceID, int iCamera, int iMappingCameo);
  void sig_RequestTabMappingDevice(unsigned short wDeviceID, int iMappingCameo);

protected:
  // Requests a paint only when the model asks for one, so an unchanged screen costs a check each
  // tick and no drawing.
  void timerEvent(QTimerEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void initializeGL() override;
  // QOpenGLWidget calls this with its context current and its framebuffer bound, so the texture
  // can be used without makeCurrent.
  void paintGL() override;
  void resizeGL(int w, int h) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dropEvent(QDropEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  // To be called after anything that may change the model's cursor state. Repeated calls are
  // cheap, as an unchanged state returns early.
  void ApplyCursor();
  // Reached from the destructor and from the context's aboutToBeDestroyed signal; without a
  // context it does nothing.
  void ReleaseTexture();

  // Declared first because members are initialised in this order and the input handler takes a
  // reference to the model.
  ScreenModel *m_model;  // child QObject
  ScreenInput *m_input;  // child QObject
  // Holds a reference to the model. As a member it is destroyed before QObject deletes the
  // children, so the model outlives it.
  std::unique_ptr<ScreenRenderer> m_renderer;
  ScreenTexture m_texture;  // GL objects of the widget's current context
  // 0 means no timer, which is also what startTimer returns when it fails.
  int m_repaintTimer = 0;
  // The state last turned into a pointer shape, kept so that ApplyCursor can skip equal ones.
  ScreenModel::CursorState m_shownCursor;
  // Read once at construction: a later ScreenIcons::SetApplicationFolder does not reach a widget
  // that already exists.
  QString m_applicationFolder;
};
