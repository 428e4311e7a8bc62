#include "recognition/PassRecords.h"

#include "recognition/ShownRecord.h"

namespace vardelto {

void PassRecordsNotKept::EkraniBosalt(ShownRecord& record) {
    record.EkraniBosalt();
}

} // namespace vardelto
