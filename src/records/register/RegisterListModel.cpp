/*
 * Presents the rows of a RegisterTable to Qt's views and works out each row's colour. The table
 * owns the rows and the current row; the model keeps only replaced headings and the current row it
 * last announced. Changes flow one way: a command goes to the table, the table signals, and the
 * constructor's connections turn that into model notifications. Colours are computed whenever a
 * view asks, from the row and the switches of that moment, so a changed switch needs
 * coloursChanged() to make the views ask again.
 */
#include "records/register/RegisterListModel.h"

#include "records/register/RegisterColumns.h"
#include "records/register/RegisterValues.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPalette>

namespace vardelto {

namespace {

// The column must be one of registerColumns(): an unknown name gives position -1, which at() does
// not accept.
const QVariant& cell(const RegisterRow& row, const char* column) {
    return row.at(registerColumnIndex(QString::fromLatin1(column)));
}

} // namespace

// The order of the tests decides which colour wins. With both list switches on, a row with
// AKTARILDI 0 and HATASAYI 2 turns yellow first and is then overwritten with red. With
// AktardaMailGonder on those two switches are not looked at, so the same row with a CIKISTARIHI
// ends as Faulty.
RowColour rowColour(const RegisterRow& row, const RowColourSwitches& switches) {
    if (cell(row, "SILINDI").toBool())
        return RowColour::Deleted;
    const QVariant& faults = cell(row, "HATASAYI");
    RowColour colour = RowColour::Normal;
    if (switches.AktardaMailGonder) {
        if (cell(row, "CIKISTARIHI").isNull())
            colour = RowColour::Yellow;
    } else {
        // A null AKTARILDI reads as 0, so such a row counts as not yet transferred.
        if (switches.bbAktarRenkli && cell(row, "AKTARILDI").toInt() == 0)
            colour = RowColour::Yellow;
        // Compared as text, as the grid always did: "1" … "9…" come after "0", "" and "-1"
        // do not.
        const QString faultText = faults.isNull() ? QString() : QString::number(faults.toInt());
        if (switches.cbEksik && faultText.compare(QLatin1String("0")) > 0)
            colour = RowColour::Red;
    }
    if (colour == RowColour::Normal && !faults.isNull() && faults.toInt() > 0)
        colour = RowColour::Faulty;
    return colour;
}

QColor rowBackground(RowColour colour) {
    switch (colour) {
    case RowColour::Deleted:
        return QGuiApplication::palette().color(QPalette::ButtonText);
    case RowColour::Yellow:
        return QColor(Qt::yellow);
    case RowColour::Red:
        return QColor(Qt::red);
    case RowColour::Faulty:
        return QColor(255, 205, 205);
    case RowColour::Normal:
        break;
    }
    // An invalid colour tells data() to return no background, which leaves the view's own in
    // place.
    return {};
}

RegisterListModel::RegisterListModel(RegisterTable& table,
                                     std::function<RowColourSwitches()> switches, QObject* parent)
    : QAbstractTableModel(parent)
    , m_table(table)
    , m_switches(std::move(switches))
    , m_dateFormat(systemShortDateFormat()) {
    // Qt requires the begin call before the rows change and the end call after it, so each pair
    // hangs on the table's signals before and after the change. The model keeps a reference, so
    // the table must outlive it.
    connect(&table, &RegisterTable::aboutToResetRows, this, [this] { beginResetModel(); });
    connect(&table, &RegisterTable::rowsReset, this, [this] { endResetModel(); });
    connect(&table, &RegisterTable::aboutToAppendRow, this,
            [this](int row) { beginInsertRows({}, row, row); });
    connect(&table, &RegisterTable::rowAppended, this, [this] { endInsertRows(); });
    connect(&table, &RegisterTable::rowChanged, this,
            [this](int row) { Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1)); });
    connect(&table, &RegisterTable::currentChanged, this, [this](int row) {
        // The signal brings only the new row, so the one drawn as current until now is remembered
        // here. Moving from row 3 to row 7 refreshes both. The bounds check covers -1 and a
        // remembered row that a reload has removed.
        for (int changed : {m_shownCurrent, row})
            if (changed >= 0 && changed < rowCount())
                Q_EMIT dataChanged(index(changed, 0), index(changed, columnCount() - 1),
                                   {CurrentRowRole});
        m_shownCurrent = row;
        Q_EMIT currentRowChanged(row);
    });
}

int RegisterListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : m_table.rowCount();
}

int RegisterListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(registerColumns().size());
}

QVariant RegisterListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_table.rowCount())
        return {};
    const RegisterRow& row = m_table.row(index.row());
    // Rows keep their values in the order of registerColumns(), so the section number serves as
    // the index for both.
    const RegisterColumn& column = registerColumns()[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return valueForDisplay(column, row.at(index.column()), m_dateFormat);
    case ValueRole:
        return row.at(index.column());
    case RowColourRole:
        // The switches are asked for on each call rather than stored. Without a function every
        // switch counts as off, and only Deleted, Faulty and Normal remain possible.
        return int(rowColour(row, m_switches ? m_switches() : RowColourSwitches{}));
    case CurrentRowRole:
        return index.row() == m_table.currentIndex();
    case Qt::BackgroundRole: {
        const QColor background =
            rowBackground(rowColour(row, m_switches ? m_switches() : RowColourSwitches{}));
        return background.isValid() ? QVariant(QBrush(background)) : QVariant();
    }
    case Qt::ForegroundRole: {
        const RowColour colour = rowColour(row, m_switches ? m_switches() : RowColourSwitches{});
        if (colour == RowColour::Deleted)
            return QBrush(QGuiApplication::palette().color(QPalette::WindowText));
        if (colour == RowColour::Faulty)
            return QBrush(Qt::black); // readable on the light red with any skin
        // No value here means the view draws the text in its usual colour.
        return {};
    }
    case Qt::ToolTipRole: {
        const QVariant& faults = row.at(registerColumnIndex(u"HATASAYI"));
        if (faults.isNull() || faults.toInt() <= 0)
            return {};
        return QStringLiteral("%1 alan hatalı").arg(faults.toInt());
    }
    default:
        return {};
    }
}

QVariant RegisterListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and other roles keep Qt's standard behaviour, such as row numbers.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    // A heading set through setHeaderData() wins over the table's caption, even when it is empty.
    return m_headings.value(section, registerColumns()[section].captionText());
}

bool RegisterListModel::setHeaderData(int section, Qt::Orientation orientation,
                                      const QVariant& value, int role) {
    // EditRole is accepted because it is the default role of this call in Qt; both roles set the
    // one shown heading.
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole) ||
        section < 0 || section >= columnCount())
        return false;
    m_headings.insert(section, value.toString());
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}

int RegisterListModel::currentRow() const {
    return m_table.currentIndex();
}

void RegisterListModel::setCurrentRow(int row) {
    // Nothing is announced here. The table's currentChanged signal comes back through the
    // constructor's connection, so a move made directly on the table reaches the views in the same
    // way.
    m_table.setCurrentIndex(row);
}

void RegisterListModel::coloursChanged() {
    // An empty list has no valid corner cells to announce.
    if (rowCount() > 0)
        Q_EMIT dataChanged(
            index(0, 0), index(rowCount() - 1, columnCount() - 1),
            {Qt::BackgroundRole, Qt::ForegroundRole, RowColourRole, Qt::ToolTipRole});
}

} // namespace vardelto
