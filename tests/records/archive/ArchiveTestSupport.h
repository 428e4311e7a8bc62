#pragma once

#include "core/AppContext.h"
#include "support/QtPrinters.h"
#include "support/RecordingDialogs.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vardelto {

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray jpegBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// A page-like picture: a light background with darker bars, so that JPEG has work to do.
inline QImage samplePage(int width, int height, QColor background = Qt::white) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(background);
    for (int y = height / 10; y < height; y += height / 10)
        for (int x = width / 10; x < width * 9 / 10; ++x)
            image.setPixelColor(x, y, QColor(30, 30, 30));
    return image;
}

// A fresh data folder with the settings the load step gives by default (checked by a test):
// plain archive ("1"), stamp on, "KOPYADIR", 300 dpi, the archive in <home>Archive/. The load
// itself is left out because it writes every key of the file, which is slow on a busy disk.
class ArchiveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        applyDefaults(m_ctx);
    }

    static void applyDefaults(AppContext& ctx) {
        ctx.settings.ResimKaydetmeMetodu = QStringLiteral("1");
        ctx.settings.KopyadirEtiketiGoster = true;
        ctx.settings.KOPYADIRStr = QStringLiteral("KOPYADIR");
        ctx.settings.KopyadirYukseklik.clear();
        ctx.settings.dpi = 300;
    }

    QString home() const { return m_ctx.home.root(); }
    QString archiveRoot() const { return home() + QStringLiteral("Archive/"); }
    void setMode(const char* mode) { m_ctx.settings.ResimKaydetmeMetodu = QString::fromUtf8(mode); }

    QTemporaryDir m_dir;
    RecordingDialogs m_dialogs;
    NullStatusSink m_status;
    AppContext m_ctx{DataFolder(m_dir.path()), m_dialogs, m_status};
};

} // namespace vardelto
