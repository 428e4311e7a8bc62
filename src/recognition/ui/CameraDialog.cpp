/*
 * Previews a camera in a modal dialog and appends its latest frame to the caller's list of
 * pictures. Checking the preview toggle makes setPreviewRunning build the camera and join it to
 * the sink, whose frames replace m_picture and are drawn. The lists are filled on the first show,
 * and m_filled keeps their change signals from acting before that. Both buttons append the frame
 * and then close, and closing passes through done, which stops the camera and stores the choices.
 */
#include "recognition/ui/CameraDialog.h"

#include "core/AppContext.h"
#include "core/SettingReader.h"
#include "recognition/ui/VideoModes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaDevices>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVideoFrame>

namespace vardelto {

namespace {

const QString kNoCamera = QStringLiteral("Bağlı kamera bulunamadı.");

QList<QCameraDevice> cameras() {
    return QMediaDevices::videoInputs();
}

} // namespace

TFKamera::TFKamera(AppContext& app, QList<QImage>& pictures, QWidget* parent)
    : QDialog(parent)
    , m_app(app)
    , m_pictures(pictures)
    , m_zoomPercent(readSettingReal(app, SettingId::KameraZoom))
    , m_cameras(new QComboBox(this))
    , m_videoModes(new QComboBox(this))
    , m_previewToggle(new QToolButton(this))
    , m_preview(new QLabel)
    , m_notice(new QLabel(this))
    , m_ok(new QPushButton(QStringLiteral("Tamam"), this)) {
    setObjectName(QStringLiteral("FKamera"));
    setWindowTitle(QStringLiteral("Kameradan Al"));
    m_cameras->setObjectName(QStringLiteral("cbmCams"));
    m_videoModes->setObjectName(QStringLiteral("cbmVideoMods"));
    m_previewToggle->setObjectName(QStringLiteral("btnGoruntu"));
    m_previewToggle->setText(QStringLiteral("Görüntüyü Aç/Kapat"));
    m_previewToggle->setCheckable(true);
    m_preview->setObjectName(QStringLiteral("KameraGoruntusu"));
    m_notice->setObjectName(QStringLiteral("lblKameraDurumu"));
    m_notice->hide();
    m_ok->setObjectName(QStringLiteral("btnTamam"));
    auto* cancel = new QPushButton(QStringLiteral("Vazgeç"), this);
    cancel->setObjectName(QStringLiteral("btnVazgec"));

    auto* scroll = new QScrollArea(this);
    scroll->setWidget(m_preview);
    scroll->setWidgetResizable(false);
    auto* top = new QHBoxLayout;
    top->addWidget(m_cameras, 2);
    top->addWidget(m_videoModes, 1);
    top->addWidget(m_previewToggle);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_notice);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);

    // The blank picture is only shown and never kept in m_picture, so closing before the first
    // frame appends nothing.
    QImage blank(kBlankPreview, QImage::Format_RGB32);
    blank.fill(Qt::white);
    showPicture(blank);

    connect(&m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        // takePicture appends from m_picture and does not ask the camera, so this has to be kept
        // up with the frames.
        m_picture = frame.toImage();
        showPicture(m_picture);
    });
    connect(m_previewToggle, &QToolButton::toggled, this, &TFKamera::setPreviewRunning);
    connect(m_cameras, &QComboBox::currentIndexChanged, this, [this] {
        // Adding the first item already changes the index; reacting to that would fill the modes
        // during fillCameras.
        if (!m_filled)
            return;
        // Unchecking stops the old camera through the toggled signal. It comes before the refill,
        // so that the mode handler finds the toggle off and does not restart anything while the
        // list changes.
        m_previewToggle->setChecked(false);
        fillVideoModes();
    });
    connect(m_videoModes, &QComboBox::currentIndexChanged, this, [this] {
        // The format is set only when a camera is built, and a start with a camera present returns
        // at once, so a new mode needs a stop first.
        if (m_filled && m_previewToggle->isChecked()) {
            setPreviewRunning(false);
            setPreviewRunning(true);
        }
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        takePicture();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        takePicture();
        reject();
    });
}

TFKamera::~TFKamera() {
    setPreviewRunning(false);
}

void TFKamera::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_filled) {
        fillCameras();
        m_filled = true;
    }
    // Once shown, the picture starts by itself, as if the toggle were pressed.
    QTimer::singleShot(0, this, [this] {
        // setChecked starts the camera through the toggled signal. The toggle is disabled when
        // fillCameras found no camera, and then nothing starts.
        if (m_previewToggle->isEnabled() && !m_previewToggle->isChecked())
            m_previewToggle->setChecked(true);
    });
}

void TFKamera::fillCameras() {
    const QList<QCameraDevice> devices = cameras();
    m_cameras->clear();
    if (devices.isEmpty()) {
        showNotice(kNoCamera);
        m_previewToggle->setEnabled(false);
        m_ok->setEnabled(false);
        return;
    }
    for (const QCameraDevice& device : devices)
        m_cameras->addItem(device.description(), device.id());
    const QString chosen =
        readSettingText(m_app, SettingId::SecilenKamera, devices.first().description());
    // A remembered camera that is not listed gives -1 from findText, which qMax turns into the
    // first entry.
    m_cameras->setCurrentIndex(qMax(0, m_cameras->findText(chosen)));
    // Called directly because the index handler stays quiet until m_filled is set.
    fillVideoModes();
}

void TFKamera::fillVideoModes() {
    m_videoModes->clear();
    const QList<QCameraDevice> devices = cameras();
    const int index = m_cameras->currentIndex();
    // Entries and devices are paired by position, and the device list is asked for anew, so it may
    // be shorter than the combo box after a camera was unplugged.
    if (index < 0 || index >= devices.size())
        return;
    const QStringList modes = videoModeTexts(devices[index]);
    m_videoModes->addItems(modes);
    if (modes.isEmpty())
        return;
    const QString chosen = readSettingText(m_app, SettingId::VideoModu, modes.first());
    m_videoModes->setCurrentIndex(qMax(0, m_videoModes->findText(chosen)));
}

void TFKamera::setPreviewRunning(bool running) {
    if (!running) {
        if (m_camera)
            m_camera->stop();
        // The session does not own the camera, so it lets go of it before reset destroys it.
        if (m_session)
            m_session->setCamera(nullptr);
        m_camera.reset();
        // Redraws the picture that takePicture would append.
        if (!m_picture.isNull())
            showPicture(m_picture);
        return;
    }
    const QList<QCameraDevice> devices = cameras();
    const int index = m_cameras->currentIndex();
    if (m_camera || index < 0 || index >= devices.size())
        return;
    m_camera = std::make_unique<QCamera>(devices[index]);
    // Without a format for the listed text the camera keeps its default one.
    if (const auto format = videoModeOf(devices[index], m_videoModes->currentText()))
        m_camera->setCameraFormat(*format);
    connect(m_camera.get(), &QCamera::errorOccurred, this,
            [this](QCamera::Error, const QString& text) {
                showNotice(QStringLiteral("Kamera açılamadı: %1").arg(text));
            });
    // The session is made once and kept with its sink; a restart only exchanges the camera.
    if (!m_session) {
        m_session = std::make_unique<QMediaCaptureSession>();
        m_session->setVideoSink(&m_sink);
    }
    m_session->setCamera(m_camera.get());
    m_camera->start();
}

void TFKamera::showPicture(const QImage& picture) {
    // At 50 percent a picture of 1274x940 is shown as 637x470. The lower bound of one pixel each
    // way keeps a tiny or zero zoom from yielding an empty pixmap.
    const QSize shown = (QSizeF(picture.size()) * (m_zoomPercent / 100.0)).toSize();
    m_preview->setPixmap(QPixmap::fromImage(picture.scaled(
        shown.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // The scroll area does not resize its widget, so the label must take the pixmap's size itself
    // for the scroll range to fit.
    m_preview->resize(m_preview->pixmap().size());
}

void TFKamera::takePicture() {
    if (!m_picture.isNull())
        m_pictures.append(m_picture);
}

void TFKamera::showNotice(const QString& text) {
    m_notice->setText(text);
    m_notice->show();
}

void TFKamera::done(int result) {
    // accept, reject and the Escape key all end here. Escape does not pass through the button
    // handlers, so it appends no picture.
    setPreviewRunning(false);
    // An unplugged camera leaves nothing listed; its remembered choice stays.
    if (m_cameras->count() > 0)
        writeSettingText(m_app, SettingId::SecilenKamera, m_cameras->currentText());
    if (m_videoModes->count() > 0)
        writeSettingText(m_app, SettingId::VideoModu, m_videoModes->currentText());
    QDialog::done(result);
}

bool KameradanAl(AppContext& app, QList<QImage>& pictures, QWidget* parent) {
    const qsizetype before = pictures.size();
    TFKamera dialog(app, pictures, parent);
    // "Tamam" before any frame accepts without appending, hence the second test. After "Vazgeç"
    // the answer is false although the list may have grown.
    return dialog.exec() == QDialog::Accepted && pictures.size() > before;
}

} // namespace vardelto
