#pragma once

#include "platform/SaneOptionTable.h"
#include "platform/ScannerDevice.h"

#include <sane/sane.h>

namespace vardelto {

// One open SANE device; closes it when destroyed.
class SaneDevice final : public ScannerDevice {
public:
    explicit SaneDevice(SANE_Handle handle);
    ~SaneDevice() override;
    SaneDevice(const SaneDevice&) = delete;
    SaneDevice& operator=(const SaneDevice&) = delete;

    ScannerOptions options() override;
    bool setSource(const QString& source) override;
    bool setMode(const QString& mode) override;
    int setResolution(int dpi) override;
    bool setArea(const QRectF& millimetres) override;
    bool setOption(const QString& name, const QString& value) override;
    ScannedPage scanPage(const ScanControl& control) override;
    void endBatch() override;
    bool isResponding() override;

private:
    // Reads the frame just started; Scanned with data, or why not.
    ScannedPage readFrame(const SANE_Parameters& parameters, const ScanControl& control,
                          QByteArray& data);

    SANE_Handle m_handle;
    SaneOptionTable m_options;
};

} // namespace vardelto
