#include "platform/SaneStatusText.h"

namespace vardelto {

namespace {

struct StatusText {
    SANE_Status status;
    const char* text; // UTF-8
};

const StatusText kStatusTexts[] = {
    {SANE_STATUS_UNSUPPORTED, "Tarayıcı bu işlemi desteklemiyor"},
    {SANE_STATUS_CANCELLED, "Tarama iptal edildi"},
    {SANE_STATUS_DEVICE_BUSY, "Tarayıcı meşgul"},
    {SANE_STATUS_INVAL, "Tarayıcı ayarları geçersiz"},
    {SANE_STATUS_EOF, "Tarayıcıdan veri gelmedi"},
    {SANE_STATUS_JAMMED, "Tarayıcıda kağıt sıkıştı"},
    {SANE_STATUS_NO_DOCS, "Tarayıcıda belge yok"},
    {SANE_STATUS_COVER_OPEN, "Tarayıcının kapağı açık"},
    {SANE_STATUS_IO_ERROR, "Tarayıcıyla iletişim kurulamadı"},
    {SANE_STATUS_NO_MEM, "Tarama için bellek yetmedi"},
    {SANE_STATUS_ACCESS_DENIED, "Tarayıcıya erişim izni yok"},
};

} // namespace

PageStatus pageFailureOf(SANE_Status status) {
    switch (status) {
    case SANE_STATUS_NO_DOCS:
        return PageStatus::NoDocuments;
    case SANE_STATUS_CANCELLED:
        return PageStatus::Cancelled;
    default:
        return PageStatus::Failed;
    }
}

QString saneStatusText(SANE_Status status) {
    for (const StatusText& entry : kStatusTexts) {
        if (entry.status == status)
            return QString::fromUtf8(entry.text);
    }
    return QString::fromUtf8(sane_strstatus(status));
}

} // namespace vardelto
