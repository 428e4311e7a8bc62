#pragma once

#include <QDialog>

#include <functional>

class QAbstractItemModel;
class QSqlQueryModel;
class QTableView;

namespace vardelto {

class HotelConnection;

// "Otel Listesi": a grid of "Konaklama Liste Sql" on the hotel database, one column per result
// column, its column layout kept between openings ("Koonaklama Listesi" of the user's Vardelto
// settings), with an export for the spreadsheet program and a print preview.
class TFKonaklamaListesi final : public QDialog {
    Q_OBJECT

public:
    TFKonaklamaListesi(HotelConnection& hotel, QWidget* parent = nullptr);

    // Runs the query into the grid; stops with the database's text (an empty query too).
    void TListeOpen();
    // "Excel'e Gönder": the grid as "tmp.xls" in the current folder, opened 1500 ms later with
    // the program the desktop associates with it. The file's path.
    QString exportGrid();
    // "Yazdır": the grid's print preview.
    void printGrid();

    QTableView* Grid;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void run(const std::function<void()>& command);

    HotelConnection& m_hotel;
    QSqlQueryModel* m_model;
    bool m_shown = false;
};

// The rows of a grid as an HTML table, as both the spreadsheet program and the printer take it.
QString gridHtml(const QAbstractItemModel& model);

} // namespace vardelto
