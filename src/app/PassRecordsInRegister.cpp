#include "app/PassRecordsInRegister.h"

#include "records/archive/ImageArchive.h"
#include "records/register/RecordKeeping.h"

namespace vardelto {

QString PassRecordsInRegister::ImageSave(ShownRecord& record) {
    return vardelto::ImageSave(m_app, record);
}

QString PassRecordsInRegister::ResmiKaydet(const QImage& image) {
    return vardelto::ResmiKaydet(m_app, image);
}

void PassRecordsInRegister::SBKaydetClick() {
    m_keeping.SBKaydetClick();
}

void PassRecordsInRegister::EkraniBosalt(ShownRecord&) {
    m_keeping.EkraniBosalt();
}

} // namespace vardelto
