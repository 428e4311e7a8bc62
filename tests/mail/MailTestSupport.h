/*
 * Joins a test register, a staff table, a shown record and the visitor mail into one object for
 * the mail tests. When VisitorMail saves, it calls back into RecordKeeping, which stores the shown
 * record, and shownId() then gives the id to look the stored row up by. Tests watch the run
 * through the saves counter and the list of opened templates.
 */
#pragma once

#include "fields/ShownRecord.h"
#include "mail/StaffList.h"
#include "mail/VisitorMail.h"
#include "records/register/DatabaseConnection.h"
#include "records/register/RecordKeeping.h"
#include "records/register/RegisterSchema.h"
#include "records/register/RegisterTestSupport.h"

#include <memory>

namespace vardelto::test {

// A register with its KIMLIK table and a staff list EMAIL_LIST beside it, the shown record of a
// visitor, and the visitor mail over them saving through the register's own "Kaydet".
class VisitorMailSetup {
public:
    explicit VisitorMailSetup(Backend backend)
        : reg(backend) {
        createKimlikTable(reg.db());
        reg.db().exec(QStringLiteral(
            "CREATE TABLE EMAIL_LIST (ID INTEGER, ISIM VARCHAR(50), SOYISIM VARCHAR(50), "
            "SICILNO INTEGER, EMAIL VARCHAR(200), ACIKLAMA VARCHAR(200))"));
        // The rows differ on purpose: a surname with an apostrophe, a field with two addresses,
        // and Turkish letters in names.
        const QList<QVariantList> staff = {
            {1, QStringLiteral("Seán"), QStringLiteral("O'Brien"), 1045,
             QStringLiteral("sean.obrien@firma.com.tr"), QStringLiteral("Bilgi İşlem")},
            {2, QStringLiteral("Gülşen"), QStringLiteral("Öztürk"), 2077,
             QStringLiteral("gulsen@firma.com.tr; asistan@firma.com.tr"),
             QStringLiteral("Muhasebe")},
            {3, QStringLiteral("Ali"), QStringLiteral("Veli"), 3010,
             QStringLiteral("ali.veli@firma.com.tr"), QStringLiteral("Güvenlik")},
        };
        for (const QVariantList& row : staff)
            reg.db().exec(QStringLiteral("INSERT INTO EMAIL_LIST VALUES (?, ?, ?, ?, ?, ?)"), row);
        keeping = std::make_unique<RecordKeeping>(*reg.app, *reg.module, record);
        record.fields().setText(u"EDIT_ADI", QStringLiteral("AYŞE"));
        record.fields().setText(u"EDIT_SOYADI", QStringLiteral("ÇELİK"));
        // The callback holds this and uses keeping, so keeping is built first. It counts before
        // saving, so a save that throws is counted too.
        mail = std::make_unique<VisitorMail>(*reg.app, record.fields(), [this] {
            ++saves;
            keeping->SBKaydetClick();
        });
        // Notes the path instead of opening the file on the screen.
        mail->openTemplate = [this](const QString& path) { openedTemplates.append(path); };
    }

    ~VisitorMailSetup() {
        // Goes before keeping, which its callback uses. Both were built from reg and record, which
        // are declared first and so are destroyed last.
        mail.reset();
        keeping.reset();
    }

    // The staff row whose surname is this.
    StaffRow staffRow(const QString& surname) {
        DatabaseConnection connection(QStringLiteral("mail-list-test"));
        openMailList(*reg.app, connection);
        for (const StaffRow& row :
             readStaffList(connection, QStringLiteral("SELECT * FROM EMAIL_LIST"), surname).rows) {
            // The search looks at several columns and finds parts of words, so a hit may be
            // someone else; only an exact surname counts.
            if (row.text(QStringLiteral("SOYISIM")) == surname)
                return row;
        }
        ADD_FAILURE() << "no staff row " << surname.toStdString();
        return {};
    }

    // An empty field gives 0, so an id above zero means the record was stored.
    int shownId() { return record.fields().text(u"EDIT_KIMLIKID").toInt(); }

    TestRegister reg;
    ShownRecord record;
    std::unique_ptr<RecordKeeping> keeping;
    std::unique_ptr<VisitorMail> mail;
    int saves = 0;
    QStringList openedTemplates;
};

} // namespace vardelto::test
