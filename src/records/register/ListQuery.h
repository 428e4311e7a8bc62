#pragma once

#include "core/Clock.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

namespace vardelto {

class SqlDialect;

// The tabs of the exit-tracking list.
enum class ExitTab { Hepsi, Iceridekiler, Ayrilanlar };

// The state of the list's controls on the main window; the window binds its controls to it.
struct ListState {
    QDate dtp1 = Clock::today();         // first day of the range on TARIH, inclusive
    QDate dtp2 = Clock::today();         // last day, inclusive
    bool bbSilinenler = false;           // "Silinenleri Göster"
    bool bbSadeceAktarilacaklar = false; // "Sadece Aktarılacaklar"
    bool bbSadeceEksikler = false;       // "Sadece Eksikleri Göster"
    ExitTab tabcikis = ExitTab::Hepsi;   // shown only in exit tracking
    bool bbAktarRenkli = false;          // "Aktarılacaklar Renkli "
    bool cbEksik = false;                // "Eksikler Renkli"
    bool cbOdaNoSor = false;             // "OdaNo Sor"
};

struct ListStatement {
    QString sql;
    QVariantList values;
};

// Every column the table's statements read, comma separated: the 79 register columns in the
// register's order, then ALANKAYNAKLARI. A table without the last one fails to open, and the
// repair step adds it.
QString registerColumnList();

// The list's statement: the date range (both days whole), the restrictions of the toggles, and
// the shown record's row whatever the filter when shownKimlikId is a number. Rows come in the
// order they were saved.
ListStatement listStatement(const ListState& state, bool exitTracking, const QString& shownKimlikId,
                            const SqlDialect& dialect);

// The statement of one row by its key.
ListStatement rowStatement(int kimlikId);

// An item of the grid's filter bar that shows a restriction the statement already applies.
struct FilterBarItem {
    QString column;
    QString op; // "=" or ">="
    int value = 0;
    QString displayText;
};

// The grid's filter items after the list opened: the first restriction in force, if any.
QList<FilterBarItem> filterBarItems(const ListState& state);

// The date menu: today; Monday of this week; the first of this month; 1 January — each to
// today. The list is not refreshed.
void BuGn1Click(ListState& state, QDate today = Clock::today());
void BuHafta1Click(ListState& state, QDate today = Clock::today());
void BuAy1Click(ListState& state, QDate today = Clock::today());
void BuYl1Click(ListState& state, QDate today = Clock::today());

} // namespace vardelto
