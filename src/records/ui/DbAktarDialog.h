#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vardelto {

struct AppContext;
class RegisterModule;

// A connection text fit to show: the values of "Password" and "PWD" replaced by asterisks.
QString maskConnectionPasswords(const QString& connectionText);

// "FDBAktar": copies the register into another database. The source is shown read-only with its
// password masked; the target is chosen with the connection dialog. The window closes when the
// copy ran (or the missing target database was made) and stays open otherwise.
class TFDBAktar final : public QDialog {
    Q_OBJECT

public:
    TFDBAktar(AppContext& app, const QString& Kaynak, QWidget* parent = nullptr);

    QString Hedef() const { return m_target; }
    void setHedef(const QString& connectionText);

    // "Aktar": the copy, the progress bar following it row by row with the window answering.
    void aktarClicked();
    // Closing waits for a running copy to end.
    void reject() override;

private:
    void chooseTarget();

    AppContext& m_app;
    QString m_source;
    QString m_target;
    QLineEdit* m_sourceField;
    QLineEdit* m_targetField;
    QProgressBar* m_progress;
    QPushButton* m_copy;
    QPushButton* m_close;
    bool m_copying = false;
};

// "Veritabanı Aktar": connects the register, opens the window with its connection text, and when
// the window closed after a copy asks whether the register should work on the target from now on.
void VeritabaniAktar(RegisterModule& module, QWidget* parent = nullptr);

} // namespace vardelto
