/*
 * Opens, reopens and clears the list, and reports its state on the status line. The table asks for
 * its statement just before opening and afterwards gets its current row chosen, both by the number
 * in EDIT_KIMLIKID, so whatever that field holds at the moment of opening decides which row is
 * kept in view.
 */
#include "records/register/RecordKeeping.h"

#include "core/AppContext.h"
#include "core/SettingTexts.h"
#include "fields/ShownRecord.h"
#include "records/register/RegisterModule.h"

namespace vardelto {

ListStatement RecordKeeping::TKIMLIKBeforeOpen() const {
    return listStatement(m_list, m_app.settings.CikisSistemiAktif,
                         m_record.fields().text(u"EDIT_KIMLIKID"), m_module.DB().dialect());
}

void RecordKeeping::TKIMLIKAfterOpen(RegisterTable& t) {
    m_filterItems = filterBarItems(m_list);
    const QString shownId = m_record.fields().text(u"EDIT_KIMLIKID");
    bool isNumber = false;
    const int id = shownId.toInt(&isNumber);
    // Rows are sorted by KIMLIKID, so without a shown record the current row becomes the one with
    // the highest number.
    if (!isNumber || !t.locate(id))
        t.last();
    m_app.status.Bilgiver(scannerStatus() + QStringLiteral(" Kayıt Sayısı:") +
                          QString::number(t.rowCount()));
}

void RecordKeeping::KimlikCloseOpen() {
    m_module.connect();
    RegisterTable& t = m_module.TKIMLIK();
    t.close();
    t.open();
}

void RecordKeeping::btnListeleClick() {
    // The local register's list starts from an empty screen, as it always did.
    if (!m_app.settings.UseSQLServer)
        EkraniBosalt();
    // Clearing must come before this reopening, because the statement reads the shown number from
    // the screen.
    KimlikCloseOpen();
}

void RecordKeeping::enterGrid() {
    if (!m_module.TKIMLIK().isOpen())
        m_module.KimlikTableAcDuzelt();
}

void RecordKeeping::EkraniBosalt(int listedRows) {
    m_record.EkraniBosalt();
    // Answers given for the previous record must not silence the fault question for the next one.
    m_acceptedRecord.reset();
    m_acceptedFaults.clear();
    m_app.status.Bilgiver(m_module.TKIMLIK().isOpen() ? listStatus(listedRows) : scannerStatus());
    enterGrid();
}

QString RecordKeeping::scannerStatus() const {
    return scannerStatusText(m_app.settings);
}

QString RecordKeeping::listStatus(int listedRows) const {
    const int rows = m_module.TKIMLIK().rowCount();
    return scannerStatus() + QStringLiteral(" Kayıt Sayısı:") + QString::number(rows) +
           QStringLiteral(" Listelenen :") + QString::number(listedRows < 0 ? rows : listedRows);
}

} // namespace vardelto
