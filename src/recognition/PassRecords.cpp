/*
 * Clears the shown record directly, with no archive or register involved.
 */
#include "recognition/PassRecords.h"

#include "fields/ShownRecord.h"

namespace vardelto {

void PassRecordsNotKept::EkraniBosalt(ShownRecord& record) {
    record.EkraniBosalt();
}

} // namespace vardelto
