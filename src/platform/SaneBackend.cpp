/*
 * Reaches scanners through libsane: the backend object brackets the library between sane_init and
 * sane_exit, lists the devices it finds and opens one by name. An opened handle passes to a
 * SaneDevice, which then does all further work on it.
 */
#include "platform/SaneBackend.h"

#include "core/Errors.h"
#include "platform/SaneDevice.h"
#include "platform/SaneStatusText.h"

namespace vardelto {

namespace {

class SaneBackend final : public ScannerBackend {
public:
    SaneBackend() {
        SANE_Int version = 0;
        const SANE_Status status = sane_init(&version, nullptr);
        if (status != SANE_STATUS_GOOD)
            Durdur(QStringLiteral("Tarayıcı sürücüleri açılamadı: %1").arg(saneStatusText(status)));
    }
    ~SaneBackend() override { sane_exit(); }
    SaneBackend(const SaneBackend&) = delete;
    SaneBackend& operator=(const SaneBackend&) = delete;

    QList<ScannerInfo> devices() override {
        QList<ScannerInfo> found;
        const SANE_Device** list = nullptr;
        // A failed search and a search without result look alike to the caller: both give an empty
        // list.
        if (sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list)
            return found;
        for (; *list; ++list) {
            const SANE_Device& device = **list;
            // The list belongs to SANE and holds until the next search or sane_exit, so the texts
            // are copied.
            found.append({QString::fromUtf8(device.name), QString::fromUtf8(device.vendor),
                          QString::fromUtf8(device.model), QString::fromUtf8(device.type)});
        }
        return found;
    }

    std::unique_ptr<ScannerDevice> open(const QString& name, QString& error) override {
        SANE_Handle handle = nullptr;
        const SANE_Status status = sane_open(name.toUtf8().constData(), &handle);
        if (status != SANE_STATUS_GOOD) {
            error = saneStatusText(status);
            return nullptr;
        }
        // The SaneDevice closes the handle, so it must be destroyed before the backend calls
        // sane_exit.
        return std::make_unique<SaneDevice>(handle);
    }
};

} // namespace

std::unique_ptr<ScannerBackend> createSaneBackend() {
    return std::make_unique<SaneBackend>();
}

} // namespace vardelto
