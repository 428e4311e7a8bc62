/*
 * Drives one open SANE device: settings go through the option table by their well-known SANE
 * names, and pages are read frame by frame. scanPage starts a frame, asks for its parameters, lets
 * readFrame collect the bytes and hands them to a SaneImageBuilder until the device marks the last
 * frame. Pages may follow one another without a cancel in between; endBatch closes the series.
 */
#include "platform/SaneDevice.h"

#include "platform/SaneImageBuilder.h"
#include "platform/SaneStatusText.h"

#include <sane/saneopts.h>

namespace vardelto {

namespace {

constexpr int kReadBufferBytes = 64 * 1024;

} // namespace

SaneDevice::SaneDevice(SANE_Handle handle)
    : m_handle(handle)
    , m_options(handle) {}

SaneDevice::~SaneDevice() {
    sane_close(m_handle);
}

// Reads everything anew on each call, since setting one option may change others. An option the
// device lacks leaves an empty text, an empty list or 0.
ScannerOptions SaneDevice::options() {
    ScannerOptions options;
    options.sources = m_options.textChoices(SANE_NAME_SCAN_SOURCE);
    options.source = m_options.readText(SANE_NAME_SCAN_SOURCE).value_or(QString());
    options.modes = m_options.textChoices(SANE_NAME_SCAN_MODE);
    options.mode = m_options.readText(SANE_NAME_SCAN_MODE).value_or(QString());
    options.resolutions = m_options.resolutionSupport(SANE_NAME_SCAN_RESOLUTION);
    options.resolution = qRound(m_options.readNumber(SANE_NAME_SCAN_RESOLUTION).value_or(0));

    const auto left = m_options.numberRange(SANE_NAME_SCAN_TL_X);
    const auto top = m_options.numberRange(SANE_NAME_SCAN_TL_Y);
    const auto right = m_options.numberRange(SANE_NAME_SCAN_BR_X);
    const auto bottom = m_options.numberRange(SANE_NAME_SCAN_BR_Y);
    // The areas are filled in only when all four corners have a range in millimetres; numberRange
    // answers nothing for corners measured in pixels.
    if (left && top && right && bottom) {
        // From the smallest top left to the largest bottom right: ranges of 0 to 215.9 across and
        // 0 to 297 down give 215.9 x 297.
        options.maximumArea =
            QRectF(QPointF(left->first, top->first), QPointF(right->second, bottom->second));
        options.area = QRectF(QPointF(m_options.readNumber(SANE_NAME_SCAN_TL_X).value_or(0),
                                      m_options.readNumber(SANE_NAME_SCAN_TL_Y).value_or(0)),
                              QPointF(m_options.readNumber(SANE_NAME_SCAN_BR_X).value_or(0),
                                      m_options.readNumber(SANE_NAME_SCAN_BR_Y).value_or(0)));
    }
    return options;
}

bool SaneDevice::setSource(const QString& source) {
    return m_options.setText(SANE_NAME_SCAN_SOURCE, source);
}

bool SaneDevice::setMode(const QString& mode) {
    return m_options.setText(SANE_NAME_SCAN_MODE, mode);
}

// Answers the resolution in force, read back because the device may round what it is given; 0 when
// it refuses the value or cannot tell. The answer for the vertical resolution is ignored, as many
// devices have no such option.
int SaneDevice::setResolution(int dpi) {
    if (!m_options.setNumber(SANE_NAME_SCAN_RESOLUTION, dpi))
        return 0;
    // Devices with separate vertical resolution get the same value: pixels stay square.
    m_options.setNumber(SANE_NAME_SCAN_Y_RESOLUTION, dpi);
    return qRound(m_options.readNumber(SANE_NAME_SCAN_RESOLUTION).value_or(0));
}

// Top left first, so a growing area never passes through a bottom right above its top left.
bool SaneDevice::setArea(const QRectF& millimetres) {
    // Each result is kept in a variable so that all four corners are sent even when an earlier one
    // is refused; a false answer can therefore leave the area partly changed.
    const bool left = m_options.setNumber(SANE_NAME_SCAN_TL_X, millimetres.left());
    const bool top = m_options.setNumber(SANE_NAME_SCAN_TL_Y, millimetres.top());
    const bool right = m_options.setNumber(SANE_NAME_SCAN_BR_X, millimetres.right());
    const bool bottom = m_options.setNumber(SANE_NAME_SCAN_BR_Y, millimetres.bottom());
    return left && top && right && bottom;
}

bool SaneDevice::setOption(const QString& name, const QString& value) {
    return m_options.setFromText(name.toUtf8().constData(), value);
}

// Appends to data until the device reports the end of the frame. The returned page carries a
// status and an error text but no image; scanPage adds the image.
ScannedPage SaneDevice::readFrame(const SANE_Parameters& parameters, const ScanControl& control,
                                  QByteArray& data) {
    // Widened before multiplying: 122400 bytes a line by 26400 lines is about 3.2 billion, more
    // than 32 bits hold.
    const qint64 expected = parameters.lines > 0
                                ? qint64(parameters.bytes_per_line) * parameters.lines
                                : 0; // a hand scanner: unknown until the end
    QByteArray buffer(kReadBufferBytes, Qt::Uninitialized);
    for (;;) {
        // Checked before every read, so a cancel waits for at most one sane_read.
        if (control.isCancelled()) {
            // Nothing else runs on this handle now, so the cancel completes at once.
            sane_cancel(m_handle);
            return {PageStatus::Cancelled, {}, saneStatusText(SANE_STATUS_CANCELLED)};
        }
        SANE_Int length = 0;
        const SANE_Status status = sane_read(m_handle, reinterpret_cast<SANE_Byte*>(buffer.data()),
                                             kReadBufferBytes, &length);
        // The normal end of a frame. A frame without any data also ends here, and addFrame then
        // refuses it as empty.
        if (status == SANE_STATUS_EOF)
            return {PageStatus::Scanned, {}, {}};
        if (status != SANE_STATUS_GOOD)
            return {pageFailureOf(status), {}, saneStatusText(status)};
        // SANE may deliver fewer bytes than asked for, so only length bytes count.
        data.append(buffer.constData(), length);
        if (expected > 0)
            control.report(qMin(1.0, double(data.size()) / double(expected)));
    }
}

ScannedPage SaneDevice::scanPage(const ScanControl& control) {
    SaneImageBuilder builder;
    for (;;) {
        // sane_start before every page and every frame of a three-pass page.
        const SANE_Status started = sane_start(m_handle);
        if (started != SANE_STATUS_GOOD)
            return {pageFailureOf(started), {}, saneStatusText(started)};
        SANE_Parameters parameters{};
        const SANE_Status described = sane_get_parameters(m_handle, &parameters);
        if (described != SANE_STATUS_GOOD)
            return {PageStatus::Failed, {}, saneStatusText(described)};
        // Progress belongs to the frame, not the page: a three-pass page runs from 0 up three
        // times.
        control.report(0);
        QByteArray data;
        const ScannedPage frame = readFrame(parameters, control, data);
        // Cancelled or failed: the frames gathered so far go away with the builder.
        if (frame.status != PageStatus::Scanned)
            return frame;
        QString error;
        if (!builder.addFrame(parameters, data, error))
            return {PageStatus::Failed, {}, error};
        if (parameters.last_frame) {
            control.report(1);
            return {PageStatus::Scanned, builder.image(), {}};
        }
    }
}

// SANE needs the cancel even after a series that went well. Calling it after each page instead
// could end a feeder's batch early.
void SaneDevice::endBatch() {
    sane_cancel(m_handle);
}

// Reloading first makes the device state its option count again; if it cannot, the table stays
// empty and readAll answers false.
bool SaneDevice::isResponding() {
    m_options.reload();
    return m_options.readAll();
}

} // namespace vardelto
