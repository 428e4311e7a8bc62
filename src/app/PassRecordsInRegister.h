#pragma once

#include "recognition/PassRecords.h"

namespace vardelto {

struct AppContext;
class RecordKeeping;

// The program's keeping of a pass: pages into the image archive by the save mode, records into
// the register.
class PassRecordsInRegister final : public PassRecords {
public:
    PassRecordsInRegister(AppContext& app, RecordKeeping& keeping)
        : m_app(app)
        , m_keeping(keeping) {}

    QString ImageSave(ShownRecord& record) override;
    void ImageDiscard(const QString& path) override;
    QString ResmiKaydet(const QImage& image) override;
    bool SBKaydetClick(bool askAboutFaults) override;
    void EkraniBosalt(ShownRecord& record) override;

private:
    AppContext& m_app;
    RecordKeeping& m_keeping;
};

} // namespace vardelto
