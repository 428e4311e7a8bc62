/*
 * Builds a dialog that lists staff rows from a database, narrows them by the search text, and
 * either sends a mail about the chosen row or only saves the choice. The list text, rows and grid
 * are refreshed together, so that a grid row number also indexes the stored list. Sending blocks
 * its caller while window events go on, so the handlers test the transport's busy state before
 * they act. Database errors during construction reach the caller; later ones are shown as
 * messages.
 */
#include "mail/ui/TFMailGonder.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "core/SettingReader.h"
#include "fields/ShownRecord.h"
#include "mail/ui/BackgroundMailTransport.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace vardelto {

namespace {

// The grid's columns; ACIKLAMA is the note shown under them as each row's hint.
const QStringList kShownColumns = {QStringLiteral("ID"),      QStringLiteral("ISIM"),
                                   QStringLiteral("SOYISIM"), QStringLiteral("SICILNO"),
                                   QStringLiteral("EMAIL"),   QStringLiteral("ACIKLAMA")};

// QDialog makes its push buttons auto-default, so Enter in the search box could press one; turning
// that off keeps Enter from sending or saving.
QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFMailGonder::TFMailGonder(AppContext& app, VisitorMail& mail, VisitorMail::Pictures pictures,
                           QWidget* parent)
    : QDialog(parent)
    , m_app(app)
    , m_mail(mail)
    , m_pictures(std::move(pictures))
    , m_connection(QStringLiteral("mail-list"))
    , m_txtAra(new QLineEdit(this))
    , m_grid(new QTableView(this))
    , m_model(new QStandardItemModel(this))
    , m_btnMailGonder(button("btnMailGonder", QStringLiteral("Gönder"), this))
    , m_cxButton3(button("cxButton3", QStringLiteral("Kaydet ve Kapat"), this))
    , m_cxButton2(button("cxButton2", QStringLiteral("Kapat"), this))
    , m_progressBar(new QProgressBar(this))
    , m_progressText(new QLabel(this))
    , m_transport(new BackgroundMailTransport(app, this)) {
    setObjectName(QStringLiteral("FMailGonder"));
    setWindowTitle(QStringLiteral("Mail Gönder"));
    m_txtAra->setObjectName(QStringLiteral("txtAra"));
    m_txtAra->setPlaceholderText(QStringLiteral("Arama yapmak için tıklayınız..."));
    m_txtAra->setClearButtonEnabled(true);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_progressBar->setRange(0, 0); // the client tells steps, not amounts
    m_progressBar->hide();
    m_progressText->setObjectName(QStringLiteral("lblDurum"));
    m_progressText->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_progressBar, 1);
    buttons->addWidget(m_btnMailGonder);
    buttons->addWidget(m_cxButton3);
    buttons->addWidget(m_cxButton2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_txtAra);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_progressText);
    layout->addLayout(buttons);
    resize(760, 460);

    m_btnMailGonder->setVisible(m_mail.canSend());
    m_transport->progress = [this](const QString& text) { m_progressText->setText(text); };
    connect(m_txtAra, &QLineEdit::textChanged, this, &TFMailGonder::txtAraPropertiesChange);
    connect(m_btnMailGonder, &QPushButton::clicked, this, &TFMailGonder::btnMailGonderClick);
    connect(m_cxButton3, &QPushButton::clicked, this, &TFMailGonder::cxButton3Click);
    connect(m_cxButton2, &QPushButton::clicked, this, &TFMailGonder::reject);
    // The send button is hidden when sending is not possible, so the double click has to test the
    // same condition itself.
    connect(m_grid, &QTableView::doubleClicked, this, [this] {
        if (m_mail.canSend())
            btnMailGonderClick();
    });

    // The connection is opened and the query text read before the first showList(), which uses
    // both.
    openMailList(m_app, m_connection);
    m_sql = readSettingText(m_app, SettingId::MailListSqlStr);
    showList(); // a list that cannot be read fails the command here
}

TFMailGonder::~TFMailGonder() = default;

void TFMailGonder::txtAraPropertiesChange() {
    // An error while typing is shown here because an exception must not leave a slot into Qt's
    // event loop.
    try {
        showList();
    } catch (const VardeltoError& error) {
        m_app.dialogs.ShowMessage(error.text());
    }
}

void TFMailGonder::showList() {
    // If the reading throws, neither m_list nor the model has changed yet, so the previous rows
    // stay listed and still match each other.
    m_list = readStaffList(m_connection, m_sql, m_txtAra->text());
    m_model->clear();
    QList<int> shown;
    QStringList headers;
    for (const QString& column : kShownColumns) {
        const auto found =
            std::find_if(m_list.columns.cbegin(), m_list.columns.cend(), [&](const QString& c) {
                return c.compare(column, Qt::CaseInsensitive) == 0;
            });
        // A column the query does not deliver is left out. With result columns ID, EMAIL, ISIM,
        // shown becomes 0, 2, 1: the grid's order, holding positions in the result.
        if (found == m_list.columns.cend())
            continue;
        shown.append(static_cast<int>(found - m_list.columns.cbegin()));
        headers.append(*found);
    }
    m_model->setHorizontalHeaderLabels(headers);
    for (const StaffRow& row : m_list.rows) {
        QList<QStandardItem*> items;
        const QString note = row.text(QStringLiteral("ACIKLAMA"));
        for (int column : shown) {
            auto* item = new QStandardItem(row.values.value(column).toString());
            item->setToolTip(note);
            items.append(item);
        }
        // Rows go in unsorted and unfiltered, which chosenRow() relies on; sorting the view would
        // need a mapping back to m_list.
        m_model->appendRow(items);
    }
    if (!m_list.rows.isEmpty())
        m_grid->selectRow(0);
}

// Without a current cell the first row counts as chosen; with an empty list the test 0 < 0 fails
// and gives null. The pointer leads into m_list, so it must not be kept past the next showList().
const StaffRow* TFMailGonder::chosenRow() const {
    const QModelIndex current = m_grid->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    return row < m_list.rows.size() ? &m_list.rows[row] : nullptr;
}

// m_cxButton2 stays enabled while busy, since it then serves to stop the sending through reject().
void TFMailGonder::setBusy(bool busy) {
    m_progressBar->setVisible(busy);
    m_txtAra->setEnabled(!busy);
    m_grid->setEnabled(!busy);
    m_btnMailGonder->setEnabled(!busy);
    m_cxButton3->setEnabled(!busy);
    m_cxButton2->setText(busy ? QStringLiteral("Durdur") : QStringLiteral("Kapat"));
}

void TFMailGonder::btnMailGonderClick() {
    const StaffRow* row = chosenRow();
    if (!row || m_transport->busy())
        return;
    // Events run during the sending, so a copy is passed on that does not depend on m_list staying
    // as it is.
    const StaffRow chosen = *row;
    setBusy(true);
    try {
        m_mail.btnMailGonderClick(chosen, m_pictures, *m_transport);
    } catch (const VardeltoError& error) {
        setBusy(false);
        m_progressText->setText(error.text());
        m_app.dialogs.ShowMessage(error.text());
        // A failed or stopped sending closes the dialog with the same result as a successful one;
        // only the message tells them apart.
        done(QDialog::Accepted);
        return;
    }
    setBusy(false);
    done(QDialog::Accepted);
}

void TFMailGonder::cxButton3Click() {
    const StaffRow* row = chosenRow();
    if (!row || m_transport->busy())
        return;
    const StaffRow chosen = *row;
    try {
        m_mail.saveAndClose(chosen);
    } catch (const VardeltoError& error) {
        m_app.dialogs.ShowMessage(error.text());
        // Unlike after a failed sending, the dialog stays open here, so the choice can be saved
        // again.
        return;
    }
    // Accepted is 1, so this result is 2 and differs from that of the sending.
    done(QDialog::Accepted + 1); // "all"
}

void TFMailGonder::reject() {
    // While sending, closing stops the sending; the dialog closes when it has ended.
    if (m_transport->busy()) {
        // This only sets a flag. The send call still running in btnMailGonderClick() then ends
        // with an error, and that handler closes the dialog.
        m_transport->cancel();
        return;
    }
    QDialog::reject();
}

void TFMailGonder::MailGonder(AppContext& app, ShownRecord& record, std::function<void()> save,
                              QWidget* parent) {
    // Declared before the dialog, which keeps a reference to it and so must be destroyed first.
    VisitorMail mail(app, record.fields(), std::move(save));
    mail.openTemplate = [](const QString& path) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    TFMailGonder dialog(app, mail, {record.IMAGE_ON(), record.IMAGE_ARKA()}, parent);
    dialog.exec();
}

} // namespace vardelto
