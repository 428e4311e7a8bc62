/*
 * Lists a day's hotel guests in a grid and runs the transfer, check-in and card printing commands
 * on them. Buttons and input changes go through run(), which shows a command's error as a message.
 * m_rows holds the fetched records and the grid shows them in the same order, so a grid row number
 * is also an index into m_rows. Listing therefore has two steps in fixed order: listRows()
 * replaces the records, then showRows() rebuilds the grid and selects a row. The first showing of
 * the dialog loads the list by itself.
 */
#include "hotel/ui/TFAktar.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Errors.h"
#include "fields/FieldRulesWiring.h"
#include "fields/FieldSet.h"
#include "hotel/CheckIn.h"
#include "hotel/GuestTransfer.h"
#include "hotel/HotelConnection.h"
#include "hotel/HotelValues.h"
#include "hotel/RegistrationCard.h"
#include "hotel/ReservationList.h"

#include <QAction>
#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vardelto {

TFAktar::TFAktar(HotelConnection& hotel, FieldSet& record, DatabaseConnection* registerDb,
                 QWidget* parent)
    : QDialog(parent)
    , m_hotel(hotel)
    , m_record(record)
    , m_registerDb(registerDb) {
    setWindowTitle(QStringLiteral("Profile Aktar"));
    resize(900, 480);

    GelisD = new QDateEdit(Clock::today(), this);
    GelisD->setObjectName(QStringLiteral("GelisD"));
    GelisD->setCalendarPopup(true);
    auto* RGDurum = new QGroupBox(QStringLiteral("Durumu"), this);
    RGDurum->setObjectName(QStringLiteral("RGDurum"));
    rbRezervasyon = new QRadioButton(QStringLiteral("Rezervasyon"), RGDurum);
    rbCheckedIn = new QRadioButton(QStringLiteral("Checked In"), RGDurum);
    rbRezervasyon->setChecked(true);
    // The group gives one signal for both buttons. buttonClicked comes from a user's click and not
    // from setChecked(), so the preset above lists nothing.
    auto* states = new QButtonGroup(this);
    states->addButton(rbRezervasyon);
    states->addButton(rbCheckedIn);
    auto* stateLayout = new QHBoxLayout(RGDurum);
    stateLayout->addWidget(rbRezervasyon);
    stateLayout->addWidget(rbCheckedIn);
    auto* SBOku = new QPushButton(QStringLiteral("&Listele"), this);
    SBOku->setObjectName(QStringLiteral("SBOku"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Geliş Tarihi"), this));
    top->addWidget(GelisD);
    top->addWidget(RGDurum);
    top->addWidget(SBOku);
    top->addStretch();

    m_model = new QStandardItemModel(this);
    DBG = new QTableView(this);
    DBG->setObjectName(QStringLiteral("DBG"));
    DBG->setModel(m_model);
    // The list is read-only: the hotel's rows change only through the commands below.
    DBG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG->setSelectionMode(QAbstractItemView::SingleSelection);
    DBG->horizontalHeader()->setStretchLastSection(true);

    SBAktar = new QToolButton(this);
    SBAktar->setObjectName(QStringLiteral("SBAktar"));
    SBAktar->setText(QStringLiteral("Aktar"));
    // The button's main part transfers without overwriting; its arrow opens the menu with the
    // overwriting variant.
    SBAktar->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(SBAktar);
    mBilgilerizerineYazarakAktar1 =
        menu->addAction(QStringLiteral("Tüm Bilgileri Üzerine Yazarak Aktar"));
    SBAktar->setMenu(menu);
    SBYaz = new QPushButton(QStringLiteral("Yazdır"), this);
    SBYaz->setObjectName(QStringLiteral("SBYaz"));
    SBCIn = new QPushButton(QStringLiteral("CheckIn Yap"), this);
    SBCIn->setObjectName(QStringLiteral("SBCIn"));
    SpeedButton1 = new QPushButton(QStringLiteral("Kapat"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(SBAktar);
    bottom->addWidget(SBYaz);
    bottom->addWidget(SBCIn);
    bottom->addStretch();
    bottom->addWidget(SpeedButton1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBG, 1);
    layout->addLayout(bottom);

    // Has to come after the widgets are made: the loop reaches just those that exist now, and a
    // key press in one added later would not be seen while that widget handles it itself.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    connect(SBOku, &QPushButton::clicked, this, [this] { run([this] { SBOkuClick(); }); });
    // Date changes count only once the dialog has been shown, so that setting the date in
    // showEvent() does not cause a second listing.
    connect(GelisD, &QDateEdit::dateChanged, this, [this] {
        if (m_shown)
            run([this] { SBOkuClick(); });
    });
    connect(states, &QButtonGroup::buttonClicked, this, [this] { run([this] { SBOkuClick(); }); });
    connect(SBAktar, &QToolButton::clicked, this, [this] { run([this] { SBAktarClick(false); }); });
    connect(mBilgilerizerineYazarakAktar1, &QAction::triggered, this,
            [this] { run([this] { SBAktarClick(true); }); });
    connect(SBYaz, &QPushButton::clicked, this, [this] { run([this] { SBYazClick(); }); });
    connect(SBCIn, &QPushButton::clicked, this, [this] { run([this] { SBCInClick(); }); });
    connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::accept);
}

// The signal handlers call their commands through here because an exception must not travel
// through Qt's event loop. Only VardeltoError is caught; other exceptions pass on.
void TFAktar::run(const std::function<void()>& command) {
    try {
        command();
    } catch (const VardeltoError& error) {
        m_hotel.app().dialogs.ShowMessage(error.text());
    }
}

void TFAktar::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shown)
        return;
    // The dialog may have been made on an earlier day than it is shown. The date is set while
    // m_shown is still false, so the list is read once, by the call below. Later show events
    // return above and keep the user's date and rows.
    GelisD->setDate(Clock::today());
    m_shown = true;
    run([this] { SBOkuClick(); });
}

bool TFAktar::eventFilter(QObject* watched, QEvent* event) {
    // The input event's own modifiers: a key event leaves out the one its key is, and Ctrl
    // pressed alone must count as Ctrl held.
    if (event->type() == QEvent::KeyPress)
        m_design = static_cast<QInputEvent*>(event)->modifiers() == Qt::ControlModifier;
    // Key presses are only observed here and go on to their widget. The comparison is with Ctrl
    // alone, so Ctrl+Shift or a later key without Ctrl sets the flag back to false.
    return QDialog::eventFilter(watched, event);
}

void TFAktar::SBOkuClick() {
    listRows();
    // An unknown or empty surname gives -1, which becomes 0, the first row. With an empty list
    // showRows() then selects nothing.
    showRows(std::max(0, rowOfSurname(m_rows, m_record.text(u"EDIT_SOYADI"))));
}

void TFAktar::listRows() {
    const ReservationState state =
        rbCheckedIn->isChecked() ? ReservationState::CheckedIn : ReservationState::Reservation;
    // Replaces the whole list, so pointers from selectedRow() are invalid afterwards. If the query
    // throws, the assignment is not reached and the old rows stay in step with the grid.
    m_rows = listReservations(m_hotel, GelisD->date(), state);
}

void TFAktar::showRows(int current) {
    const ShortDateFormat dates = fieldRuleSettings(m_hotel.app().settings).shortDate;
    const QList<ReservationColumn>& columns = reservationColumns();
    // clear() drops the header texts as well, so they are set again on each call.
    m_model->clear();
    QStringList captions;
    for (const ReservationColumn& column : columns)
        captions << column.caption;
    m_model->setHorizontalHeaderLabels(captions);
    for (const QSqlRecord& row : std::as_const(m_rows)) {
        QList<QStandardItem*> items;
        for (const ReservationColumn& column : columns)
            items << new QStandardItem(
                hotelValueText(row.value(QString::fromLatin1(column.name)), dates));
        // The model takes ownership of the items.
        m_model->appendRow(items);
    }
    // A position outside the list, such as the -1 of a guest not found, leaves the grid without a
    // selection.
    if (current >= 0 && current < m_rows.size())
        DBG->selectRow(current);
}

// The result points into m_rows and holds only until the next listRows().
const QSqlRecord* TFAktar::selectedRow() const {
    const QModelIndexList selected = DBG->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return nullptr;
    const int row = selected.first().row();
    return row < m_rows.size() ? &m_rows[row] : nullptr;
}

void TFAktar::SBAktarClick(bool overwrite) {
    const QSqlRecord* selected = selectedRow();
    // Worked out now because listRows() below invalidates the pointer: the third row gives 2, and
    // no selection gives 0.
    const int position = selected ? int(selected - m_rows.constData()) : 0;
    GuestTransfer transfer(m_hotel, m_record, m_registerDb);
    const TransferOutcome outcome = transfer.SBAktarClick(selected, overwrite);
    // Reached only when the transfer did not throw, and set before the list is read again, so that
    // a failing query cannot lose it.
    m_cardWritten = true;
    listRows();
    // After a procedure the selection returns to the same position; otherwise it follows the
    // guest's REZKISIID, wherever that row now stands.
    showRows(outcome.procedure ? position : rowOfGuest(m_rows, outcome.REZKISIID));
}

void TFAktar::SBCInClick() {
    // The qualified name is needed: inside the class the plain one means this member, which hides
    // the free function.
    vardelto::SBCInClick(m_hotel, m_rows.isEmpty() ? nullptr : selectedRow());
}

void TFAktar::SBYazClick() {
    // The name is noted before printing, so an error here also stops the print. An empty
    // EDIT_KIMLIKID reads as 0, for which noteCardPrinter() does nothing.
    if (m_registerDb != nullptr)
        noteCardPrinter(*m_registerDb, hotelInteger(m_record.text(u"EDIT_KIMLIKID")),
                        m_hotel.app().UserName);
    const bool design = m_design;
    // Cleared before the callback runs, so one Ctrl press serves one print even if the printer
    // throws.
    m_design = false;
    if (m_printCard)
        m_printCard(design);
}

} // namespace vardelto
