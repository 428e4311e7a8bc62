#pragma once

#include <QCamera>
#include <QDialog>
#include <QImage>
#include <QList>
#include <QMediaCaptureSession>
#include <QVideoSink>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace vardelto {

struct AppContext;

// "Kameradan Al": a live picture of the chosen camera in the chosen video mode, shown at
// "Kamera Zoom" percent. "Tamam" and "Vazgeç" both take the current picture into the list of
// pages; only "Tamam" answers yes. The camera and the mode are remembered in section "Kamera"
// when the dialog closes. Without a camera the dialog says so and only "Vazgeç" is offered.
class TFKamera final : public QDialog {
    Q_OBJECT

public:
    TFKamera(AppContext& app, QList<QImage>& pictures, QWidget* parent = nullptr);
    ~TFKamera() override;

    // The size of the picture before the first frame arrives, at 100 %.
    static constexpr QSize kBlankPreview{1274, 940};

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillCameras();
    void fillVideoModes();
    void setPreviewRunning(bool running);
    void showPicture(const QImage& picture);
    void takePicture();
    void showNotice(const QString& text);

    AppContext& m_app;
    QList<QImage>& m_pictures;
    double m_zoomPercent;
    bool m_filled = false;

    QComboBox* m_cameras;
    QComboBox* m_videoModes;
    QToolButton* m_previewToggle;
    QLabel* m_preview;
    QLabel* m_notice;
    QPushButton* m_ok;

    // Made when the picture is first switched on: without a camera nothing of the media
    // framework is started.
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QCamera> m_camera;
    QVideoSink m_sink;
    QImage m_picture; // the latest frame
};

// Shows the camera dialog modally: true when the person took a picture with "Tamam".
bool KameradanAl(AppContext& app, QList<QImage>& pictures, QWidget* parent = nullptr);

} // namespace vardelto
