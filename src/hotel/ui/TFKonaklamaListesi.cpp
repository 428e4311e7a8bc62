/*
 * Shows the result of a configurable statement in a read-only grid, and passes it on as a
 * spreadsheet file or a print preview. The query runs once, at the first showing; export and print
 * both build their output from the loaded model with gridHtml(), so neither asks the database
 * again. The header's layout is restored after the query and saved when the dialog finishes.
 */
#include "hotel/ui/TFKonaklamaListesi.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "core/SettingReader.h"
#include "hotel/HotelConnection.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace vardelto {

namespace {

// Where the old program kept the layout in the registry ("Software\Vardelto\Koonaklama
// Listesi"); the user's settings of the same names here.
QSettings layoutStore() {
    // Both names are the storage key, so changing their spelling would lose the users' saved
    // layouts. QSettings cannot be copied; the returned object is built directly in the caller.
    return QSettings(QStringLiteral("Vardelto"), QStringLiteral("Koonaklama Listesi"));
}

} // namespace

// Captions and cells are escaped, so "A & <B>" arrives as that text and not as markup. Columns
// follow the model's order, not the one the user has dragged them into. The charset given here
// must match the UTF-8 that exportGrid() writes.
QString gridHtml(const QAbstractItemModel& model) {
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>"
                                  "<table border=\"1\" cellspacing=\"0\"><tr>");
    for (int column = 0; column < model.columnCount(); ++column)
        html += QStringLiteral("<th>") +
                model.headerData(column, Qt::Horizontal).toString().toHtmlEscaped() +
                QStringLiteral("</th>");
    html += QStringLiteral("</tr>");
    for (int row = 0; row < model.rowCount(); ++row) {
        html += QStringLiteral("<tr>");
        for (int column = 0; column < model.columnCount(); ++column)
            html += QStringLiteral("<td>") +
                    model.index(row, column).data().toString().toHtmlEscaped() +
                    QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table></body></html>");
}

TFKonaklamaListesi::TFKonaklamaListesi(HotelConnection& hotel, QWidget* parent)
    : QDialog(parent)
    , m_hotel(hotel)
    , m_model(new QSqlQueryModel(this)) {
    setWindowTitle(QStringLiteral("Otel Listesi"));
    resize(900, 500);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(m_model);
    Grid->setSortingEnabled(false);
    Grid->horizontalHeader()->setSectionsMovable(true);
    auto* excel = new QPushButton(QStringLiteral("Excel'e Gönder"), this);
    auto* print = new QPushButton(QStringLiteral("Yazdır"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(excel);
    buttons->addWidget(print);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Grid, 1);
    layout->addLayout(buttons);
    connect(excel, &QPushButton::clicked, this, [this] { run([this] { exportGrid(); }); });
    connect(print, &QPushButton::clicked, this, [this] { run([this] { printGrid(); }); });
}

void TFKonaklamaListesi::run(const std::function<void()>& command) {
    try {
        command();
    } catch (const VardeltoError& error) {
        m_hotel.app().dialogs.ShowMessage(error.text());
    }
}

void TFKonaklamaListesi::TListeOpen() {
    const QString sql = readSettingText(m_hotel.app(), SettingId::KonaklamaListeSql);
    // Run here rather than by the model, so that a failure is known before the model changes.
    QSqlQuery query(m_hotel.db().database());
    if (!query.exec(sql)) {
        // An empty statement fails without a word from the driver.
        const QString reason = errorText(query.lastError());
        Durdur(reason.isEmpty() ? QStringLiteral("\"Konaklama Liste Sql\" sorgusu çalıştırılamadı.")
                                : reason);
    }
    m_model->setQuery(std::move(query));
    // Comes after setQuery() because the header has no columns before it. Without a saved layout
    // the value is an empty byte array, which restoreState() rejects, and the default layout
    // stays.
    Grid->horizontalHeader()->restoreState(layoutStore().value("Grid").toByteArray());
}

void TFKonaklamaListesi::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shown)
        return;
    // Set before the query runs, so a failing statement is reported once and not again at the next
    // show event.
    m_shown = true;
    run([this] { TListeOpen(); });
}

// Accepting, rejecting and closing a visible dialog all end in done(), which makes it the one
// place to save the layout.
void TFKonaklamaListesi::done(int result) {
    QSettings store = layoutStore();
    store.setValue("Grid", Grid->horizontalHeader()->saveState());
    QDialog::done(result);
}

QString TFKonaklamaListesi::exportGrid() {
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("tmp.xls"));
    QFile file(path);
    // write() gives -1 on failure. The error stops the method before the timer is set, so a file
    // that could not be written is not opened.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(gridHtml(*m_model).toUtf8()) < 0)
        Durdur(path + QStringLiteral(" yazılamadı: ") + file.errorString());
    // Closed before the timer starts, so the buffered end of the table is on disk when the other
    // program reads it.
    file.close();
    // The spreadsheet program gets a moment, as the old program gave it, before it is started.
    QTimer::singleShot(1500, this,
                       [path] { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); });
    // Returned at once, while the file is opened about 1.5 seconds later, and only if the dialog
    // still exists then.
    return path;
}

void TFKonaklamaListesi::printGrid() {
    // Declared before the preview, which uses it by pointer and so must be destroyed first.
    QPrinter printer;
    QPrintPreviewDialog preview(&printer, this);
    const QString html = gridHtml(*m_model);
    // The preview asks for a new painting whenever its page settings change, so the handler keeps
    // its own copy of the HTML and builds a fresh document each time.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [html](QPrinter* target) {
        QTextDocument document;
        document.setHtml(html);
        document.print(target);
    });
    preview.exec();
}

} // namespace vardelto
