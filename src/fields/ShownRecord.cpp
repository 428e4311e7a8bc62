/*
 * Holds the shown side and each side's images, and announces changes by signal. Setting an image
 * signals each time, showing a side only when it differs, and setting an unarchived page not at
 * all.
 */
#include "fields/ShownRecord.h"

namespace vardelto {

ShownRecord::ShownRecord(QObject* parent)
    : QObject(parent) {}

void ShownRecord::showSide(RecordSide side) {
    if (m_side == side)
        return;
    m_side = side;
    Q_EMIT sideChanged(side);
}

void ShownRecord::setImage(RecordSide side, const QImage& image) {
    (side == RecordSide::Front ? m_front : m_back) = image;
    Q_EMIT imageChanged(side);
}

const QImage& ShownRecord::unarchivedPage(RecordSide side) const {
    return side == RecordSide::Front ? m_unarchivedFront : m_unarchivedBack;
}

void ShownRecord::setUnarchivedPage(RecordSide side, const QImage& page) {
    (side == RecordSide::Front ? m_unarchivedFront : m_unarchivedBack) = page;
}

void ShownRecord::EkraniBosalt() {
    // These go first, so whoever reacts to the signals below already finds no unarchived page.
    m_unarchivedFront = {};
    m_unarchivedBack = {};
    setImage(RecordSide::Front, {});
    setImage(RecordSide::Back, {});
    m_fields.clear();
    showSide(RecordSide::Front);
}

} // namespace vardelto
