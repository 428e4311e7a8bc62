#pragma once

#include <QDialog>
#include <QList>
#include <QSqlRecord>

#include <functional>

class QDateEdit;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
class QPushButton;
class QAction;

namespace vardelto {

class DatabaseConnection;
class FieldSet;
class HotelConnection;

// "Profile Aktar": the day's reservation guests (or checked-in ones) of the hotel system, and
// the transfer of the shown record into the chosen guest's card, check-in and the
// registration card. Opened modally while the hotel connection is open.
class TFAktar final : public QDialog {
    Q_OBJECT

public:
    // Prints the registration card of the shown record; design is true when Ctrl was held at
    // the last key press (the report designer instead of the preview).
    using CardPrinter = std::function<void(bool design)>;

    // registerDb is the register's connection (the transfer is counted on the shown record's
    // row there); null leaves the register alone.
    TFAktar(HotelConnection& hotel, FieldSet& record, DatabaseConnection* registerDb,
            QWidget* parent = nullptr);
    void setCardPrinter(CardPrinter printer) { m_printCard = std::move(printer); }
    // A guest card was written whole by "Aktar" since the dialog was made.
    bool cardWritten() const { return m_cardWritten; }

    // The handlers, public for the window's hotkeys and for tests.
    void SBOkuClick();
    void SBAktarClick(bool overwrite);
    void SBCInClick();
    void SBYazClick();

    QDateEdit* GelisD;
    QRadioButton* rbRezervasyon;
    QRadioButton* rbCheckedIn;
    QTableView* DBG;
    QToolButton* SBAktar;
    QAction* mBilgilerizerineYazarakAktar1;
    QPushButton* SBYaz;
    QPushButton* SBCIn;
    QPushButton* SpeedButton1;

protected:
    void showEvent(QShowEvent* event) override;
    // Every key press inside the dialog, whichever box has the focus, sets the design flag.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The selected row of the list; null when none is.
    const QSqlRecord* selectedRow() const;
    void listRows();
    void showRows(int current);
    void run(const std::function<void()>& command);

    HotelConnection& m_hotel;
    FieldSet& m_record;
    DatabaseConnection* m_registerDb;
    QStandardItemModel* m_model;
    QList<QSqlRecord> m_rows;
    CardPrinter m_printCard;
    bool m_design = false;
    bool m_shown = false;
    bool m_cardWritten = false;
};

} // namespace vardelto
