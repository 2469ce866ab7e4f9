/*
 * Ties Qt's window events to the screen model, its input handler and its renderer. Mouse, wheel
 * and drop events go to the input handler, which works on the model, and after mouse events the
 * pointer shape is fetched back from the model. A 30 ms timer asks the model whether a repaint is
 * due; the paint then has the renderer update its offscreen picture, uploads the changed region to
 * a texture and draws it. The texture belongs to the GL context, so it has to be released while
 * that context still exists.
 */
#include "client/screen/QDrawScreen.h"

#include "client/screen/ScreenIcons.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLoggingCategory>
#include <QMimeData>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPainter>
#include <QPixmap>
#include <QSurfaceFormat>
#include <QWheelEvent>

Q_DECLARE_LOGGING_CATEGORY(lcScreen)

namespace {

constexpr int kRepaintMs = 30;

// Starts from the default format so that application-wide settings stay in force, and asks for 4
// samples a pixel on top.
QSurfaceFormat screenFormat() {
  QSurfaceFormat format = QSurfaceFormat::defaultFormat();
  format.setSamples(4);
  return format;
}

}  // namespace

QDrawScreen::QDrawScreen(QWidget *parent)
    : QOpenGLWidget(parent),
      m_model(new ScreenModel(this)),
      m_input(new ScreenInput(*m_model, this)),
      m_applicationFolder(ScreenIcons::ApplicationFolder()) {
  // Built in the body, not in the initialiser list: m_applicationFolder is declared after
  // m_renderer, so it would not be constructed yet when the list reached the renderer.
  m_renderer = std::make_unique<ScreenRenderer>(*m_model, m_applicationFolder);
  // Has to come before the widget is first shown, because the context is created from this format.
  setFormat(screenFormat());
  setAutoFillBackground(false);
  setAcceptDrops(true);
  setMouseTracking(true);
  connect(m_model, &ScreenModel::sig_ScreenEvent, this, &QDrawScreen::sig_ScreenEvent);
  connect(m_model, &ScreenModel::sig_RequestTabMappingCamera, this, &QDrawScreen::sig_RequestTabMappingCamera);
  connect(m_model, &ScreenModel::sig_RequestTabMappingDevice, this, &QDrawScreen::sig_RequestTabMappingDevice);
  m_repaintTimer = startTimer(kRepaintMs);
}

QDrawScreen::~QDrawScreen() {
  if (m_repaintTimer != 0) {
    killTimer(m_repaintTimer);
  }
  // Done here because the base class destructor takes the context away.
  ReleaseTexture();
}

void QDrawScreen::initializeGL() {
  // A new context (first show, or a move to another window): the old one's texture goes with it, and the
  // next paint uploads the whole picture into a fresh one.
  connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &QDrawScreen::ReleaseTexture, Qt::UniqueConnection);
}

// GL objects can be freed only with their context current. A widget that was never shown has no
// context, and then there is nothing to free.
void QDrawScreen::ReleaseTexture() {
  if (context() == nullptr) {
    return;
  }
  makeCurrent();
  m_texture.Release();
  doneCurrent();
}

void QDrawScreen::SetPTZMode(bool on) {
  m_model->SetPTZMode(on);
  ApplyCursor();
}

void QDrawScreen::SetZoomMode(int factor) { m_model->SetZoomMode(factor, mapFromGlobal(QCursor::pos())); }

void QDrawScreen::ApplyCursor() {
  const ScreenModel::CursorState wanted = m_model->Cursor();
  // Mouse moves come here at a high rate; an unchanged state stops here, before a picture is
  // loaded and scaled again.
  if (wanted == m_shownCursor) {
    return;
  }
  m_shownCursor = wanted;
  if (wanted.kind == ScreenModel::CursorKind::Default) {
    setCursor(Qt::ArrowCursor);
    return;
  }
  const bool pressed = wanted.kind == ScreenModel::CursorKind::PtzPressed;
  QImage picture = ScreenIcons::PtzCursor(m_applicationFolder, wanted.code, pressed);
  if (picture.isNull()) {
    setCursor(Qt::ArrowCursor);
    return;
  }
  if (pressed) {
    // The pressed picture grows with the speed: speed 0 gives 33 pixels a side, speed 3 gives 63.
    const int side = 10 * wanted.speed + 33;
    picture = picture.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  setCursor(QCursor(QPixmap::fromImage(picture)));
}

void QDrawScreen::timerEvent(QTimerEvent *event) {
  if (event->timerId() == m_repaintTimer && m_model->NeedsRepaint()) {
    update();
  }
}

void QDrawScreen::mousePressEvent(QMouseEvent *event) {
  m_input->Press(event->button(), event->position().toPoint());
  ApplyCursor();
  QOpenGLWidget::mousePressEvent(event);
}

void QDrawScreen::mouseReleaseEvent(QMouseEvent *event) {
  m_input->Release(event->button(), event->position().toPoint());
  ApplyCursor();
  QOpenGLWidget::mouseReleaseEvent(event);
}

// QWidget's double-click handler calls the virtual mousePressEvent, so after DoubleClick the input
// handler also gets a Press for the same event.
void QDrawScreen::mouseDoubleClickEvent(QMouseEvent *event) {
  m_input->DoubleClick(event->button(), event->position().toPoint());
  ApplyCursor();
  QOpenGLWidget::mouseDoubleClickEvent(event);
}

void QDrawScreen::mouseMoveEvent(QMouseEvent *event) {
  m_input->Move(event->buttons(), event->position().toPoint());
  ApplyCursor();
  QOpenGLWidget::mouseMoveEvent(event);
}

void QDrawScreen::wheelEvent(QWheelEvent *event) {
  // angleDelta counts eighths of a degree: a usual wheel notch gives 120, or -120 the other way.
  m_input->Wheel(event->angleDelta().y(), event->position().toPoint());
  event->accept();
}

void QDrawScreen::keyPressEvent(QKeyEvent *event) {
  qCDebug(lcScreen) << "QDrawScreen::keyPressEvent";
  event->accept();
}

void QDrawScreen::leaveEvent(QEvent *event) {
  m_input->Leave();
  ApplyCursor();
  QOpenGLWidget::leaveEvent(event);
}

void QDrawScreen::paintGL() {
  // The picture goes through a texture of the widget's own, updated in place where tiles changed; only the
  // zoom navigator is painted over it with QPainter.
  const QSize contents = contentsRect().size();
  const QRegion changed = m_renderer->Render(contents);
  m_texture.Upload(m_renderer->Offscreen(), contents, changed);
  // The contents size is in logical pixels and the GL surface in device pixels: 640x360 at a ratio
  // of 1.5 is drawn as 960x540.
  m_texture.Draw(QSize(qRound(contents.width() * devicePixelRatioF()), qRound(contents.height() * devicePixelRatioF())));
  if (m_renderer->HasOverlay()) {
    QPainter painter(this);
    m_renderer->PaintOverlay(painter);
  }
}

void QDrawScreen::resizeGL(int, int) { m_model->NotifyResize(); }

// Qt sends the later move and drop events only if the enter event was accepted, so refusing here
// rules out the drop.
void QDrawScreen::dragEnterEvent(QDragEnterEvent *event) {
  if (ScreenInput::AcceptsDrag(event->mimeData())) {
    event->acceptProposedAction();
  }
}

void QDrawScreen::dropEvent(QDropEvent *event) {
  if (m_input->Drop(event->mimeData(), event->position().toPoint())) {
    event->acceptProposedAction();
  }
}

void QDrawScreen::showEvent(QShowEvent *event) {
  // Lays the tiles out for the size paintGL will use, before the first paint after showing.
  m_model->RunGeometryPass(contentsRect().size());
  QOpenGLWidget::showEvent(event);
}

void QDrawScreen::changeEvent(QEvent *event) {
  if (event->type() == QEvent::LanguageChange) {
    m_model->NotifyLanguageChange();
  }
  QOpenGLWidget::changeEvent(event);
}
