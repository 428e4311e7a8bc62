#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace vardelto {

struct AppContext;
class RegisterModule;
class ScannerThread;
struct ScannerInfo;

// One settings file shown as raw text on a page of the settings dialog.
struct SettingsFilePage {
    QString caption;
    QString path;
};

// The six pages in the order they are shown: Vardelto.Ini and the five definition and
// mapping files, at the paths of the settings record (the data folder before the first load).
QList<SettingsFilePage> settingsFilePages(const AppContext& app);

// "Ayarlar": the settings files as editable text and the scanner chosen at start. The scanner
// list is asked of the scanner thread, so the dialog never waits for a device.
class TFImageAyar final : public QDialog {
    Q_OBJECT

public:
    TFImageAyar(AppContext& app, ScannerThread& scanner, QWidget* parent = nullptr);

    // "Tarayıcı Listesini Yenile": the list asked for again; it fills when the answer comes.
    void refreshScannerList();
    bool isSearching() const { return m_searching; }
    // "Bul": the next occurrence in the shown page after the cursor, from the top again after
    // the last one. Letters compare with A–Z and a–z alike, Turkish letters as they are.
    bool find();
    // "Ayarları ve Tarayıcıyı Kaydet": every changed page written, all files or none; then the
    // chosen scanner. False, with a message and the dialog still open, when a write failed.
    bool save();
    // The double click on "Barkodlu Kimlik Tanımları": the structured editor of that file, then
    // the page read again. Refused while the page holds changes not saved yet.
    void KimlikTanimAc();

Q_SIGNALS:
    // The scanner list was filled (or found empty).
    void scannersListed();

private:
    struct Page {
        SettingsFilePage file;
        QPlainTextEdit* editor = nullptr;
        QString loadedText; // as the editor shows it, to tell a changed page
        bool hadBom = false;
    };

    void loadPages();
    void loadPage(Page& page);
    void showScanners(const QList<ScannerInfo>& devices);
    QString chosenScanner() const;

    AppContext& m_app;
    ScannerThread& m_scanner;
    QList<Page> m_pages;
    QTabWidget* m_tabs;
    QComboBox* m_scanners;
    QPushButton* m_refresh;
    QLineEdit* m_search;
    bool m_searching = false;
    bool m_listed = false; // the list holds the answer of the last search
};

// AyarlariGoster: the settings dialog shown modally; afterwards the settings load runs again
// (with the register's upgrades when a register is given), then the screen step; the status
// "Seçili Tarayıcı : ... Çözünürlük : ..." is shown and returned.
QString AyarlariGoster(AppContext& app, ScannerThread& scanner, RegisterModule* module,
                       const std::function<void()>& EkranveEditAyarlari, QWidget* parent = nullptr);

} // namespace vardelto
