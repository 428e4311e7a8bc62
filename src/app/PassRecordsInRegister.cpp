/*
 * Hands each step of a pass on, page images to the archive functions and records to RecordKeeping.
 */
#include "app/PassRecordsInRegister.h"

#include "records/archive/ImageArchive.h"
#include "records/register/RecordKeeping.h"

#include <QFile>

namespace vardelto {

QString PassRecordsInRegister::ImageSave(ShownRecord& record) {
    // The vardelto:: prefix is needed: without it the name would find this method.
    return vardelto::ImageSave(m_app, record);
}

void PassRecordsInRegister::ImageDiscard(const QString& path) {
    if (!path.isEmpty())
        QFile::remove(path);
}

QString PassRecordsInRegister::ResmiKaydet(const QImage& image) {
    return vardelto::ResmiKaydet(m_app, image);
}

bool PassRecordsInRegister::SBKaydetClick(bool askAboutFaults) {
    return m_keeping.SBKaydetClick(askAboutFaults);
}

// The argument goes unused: m_keeping was given its record when built.
void PassRecordsInRegister::EkraniBosalt(ShownRecord&) {
    m_keeping.EkraniBosalt();
}

} // namespace vardelto
