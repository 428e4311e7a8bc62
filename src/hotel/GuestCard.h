#pragma once

#include "fields/FieldRuleSettings.h"

#include <QSqlRecord>
#include <QString>

namespace vardelto {

class FieldSet;
struct AppContext;

// The settings the guest card is filled by.
struct GuestCardSettings {
    FieldRuleSettings rules;         // for IlkHarfBuyukDigerleriKucuk and the date form
    bool ulkeyeUyrukYaz = true;      // ULKE gets the nationality
    bool adresNufusKaydindan = true; // the address columns get the place of registration
    QString adres1Alani = QStringLiteral("ADRES1");
    QString adres2Alani = QStringLiteral("ADRES2");
};

// The settings as the settings record holds them now.
GuestCardSettings guestCardSettings(const AppContext& app);

// The guest card filled from the shown record: card holds the card's columns with their stored
// values (NULL for a new card) and comes back with the new ones. Columns the card lacks are
// left out. Rule F: some values are written only when they are not empty and either the
// card's column is empty or overwrite is on.
QSqlRecord fillGuestCard(QSqlRecord card, const FieldSet& record, const GuestCardSettings& settings,
                         bool overwrite);

// The birth date of the shown record; the zero date when it is empty or no date.
QDate birthDateOf(const FieldSet& record, const GuestCardSettings& settings);

} // namespace vardelto
