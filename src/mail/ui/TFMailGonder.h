#pragma once

#include "mail/StaffList.h"
#include "mail/VisitorMail.h"
#include "records/register/DatabaseConnection.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace vardelto {

class BackgroundMailTransport;
class ShownRecord;

// "Mail Gönder": the visitor's host is picked from the staff list and told by mail, or only
// noted in the record ("Kaydet ve Kapat"). The sending runs on a worker thread; the dialog shows
// its progress and stays responsive meanwhile.
class TFMailGonder final : public QDialog {
    Q_OBJECT

public:
    // Opens the staff list; raises VardeltoError with the database's text when it cannot.
    TFMailGonder(AppContext& app, VisitorMail& mail, VisitorMail::Pictures pictures,
                 QWidget* parent = nullptr);
    ~TFMailGonder() override;

    // The whole command: the "Aktar" command in visitor-mail mode calls it with the shown
    // record and the window's "Kaydet". The template opens in the person's editor when it was
    // missing. Errors of the list's database are raised; those of the sending are shown.
    static void MailGonder(AppContext& app, ShownRecord& record, std::function<void()> save,
                           QWidget* parent);

    // The staff rows the grid lists now.
    const StaffList& listed() const { return m_list; }
    // The chosen row; null when the list is empty.
    const StaffRow* chosenRow() const;

    // The buttons' work, also for tests.
    void btnMailGonderClick();
    void cxButton3Click();

protected:
    void reject() override;

private:
    // Runs the filter with the search box's text.
    void txtAraPropertiesChange();
    // Reads the list with the search text into the grid; raises VardeltoError.
    void showList();
    void setBusy(bool busy);

    AppContext& m_app;
    VisitorMail& m_mail;
    VisitorMail::Pictures m_pictures;
    DatabaseConnection m_connection;
    QString m_sql;
    StaffList m_list;

    QLineEdit* m_txtAra;
    QTableView* m_grid;
    QStandardItemModel* m_model;
    QPushButton* m_btnMailGonder;
    QPushButton* m_cxButton3;
    QPushButton* m_cxButton2;
    QProgressBar* m_progressBar;
    QLabel* m_progressText;
    BackgroundMailTransport* m_transport;
};

} // namespace vardelto
