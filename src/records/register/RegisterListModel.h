#pragma once

#include "fields/ShortDateFormat.h"
#include "records/register/RegisterTable.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>

#include <functional>

namespace vardelto {

// The colour of a listed row. Faulty is the light red of a row with faulty fields that no
// switch coloured otherwise.
enum class RowColour { Normal, Deleted, Yellow, Red, Faulty };

// The switches the row colours follow.
struct RowColourSwitches {
    bool AktardaMailGonder = false; // visitor mail: visitors still inside are yellow
    bool bbAktarRenkli = false;     // "Aktarılacaklar Renkli ": rows not yet transferred
    bool cbEksik = false;           // "Eksikler Renkli": rows with faulty fields
};

// A deleted row stands out; with visitor mail a visitor still inside is yellow; otherwise a row
// not yet transferred is yellow and one with faults red (red wins), each when its switch is on.
// A row with faults (HATASAYI above 0) that is left uncoloured still stands out, light red,
// whatever the switches say.
RowColour rowColour(const RegisterRow& row, const RowColourSwitches& switches);

// The background of a row's colour; none for Normal.
QColor rowBackground(RowColour colour);

// The listed rows for the main window's grid: one column per register column with its
// caption, the current row, and the colour rule as background and text colours.
class RegisterListModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Role {
        RowColourRole = Qt::UserRole + 1, // RowColour as int
        ValueRole,                        // the value as the register holds it
        CurrentRowRole,                   // true on the current row
    };

    RegisterListModel(RegisterTable& table, std::function<RowColourSwitches()> switches,
                      QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // A column's heading in another language (the display label a language file gives it);
    // DisplayRole or EditRole of a horizontal section only.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

    int currentRow() const;
    // Moves the list's current row (the row the commands work on).
    void setCurrentRow(int row);

    // The colour switches changed: every row is drawn again.
    void coloursChanged();

Q_SIGNALS:
    void currentRowChanged(int row);

private:
    RegisterTable& m_table;
    std::function<RowColourSwitches()> m_switches;
    ShortDateFormat m_dateFormat;
    QHash<int, QString> m_headings; // columns whose heading a language replaced
    int m_shownCurrent = -1;
};

} // namespace vardelto
