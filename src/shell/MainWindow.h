#pragma once

#include "fields/ShownRecord.h"
#include "transfer/TargetMapping.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QPlainTextEdit;
class QSettings;
class QSplitter;
class QTabWidget;

namespace vardelto {

struct AppContext;
struct CaptionedComponent;
class CommandBar;
class DeskTransfer;
class EngineWorker;
class FieldEditors;
class GuiPageSources;
class ListShare;
class ReadingPipeline;
class RecognitionDriver;
class RegisterListPanel;
class RegisterModule;
class ScannerCheckTimer;
class StatusPanels;
class ZoomImageView;
class WindowStatus;

// The receptionist's desk (FKimlikTara3): the command bar, the record's two pages with their
// edit boxes bound to the shown record and the document images, the diagnostic pages, the
// register list and the status bar. Pages are read with the engine on its own thread; while a
// page is read the window redraws and answers, and the commands that would change the record
// wait for the read to end.
class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(AppContext& app, RegisterModule& module, WindowStatus& status,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // Show-time steps: toggles from the settings, an empty screen, the list opened.
    void FormShow();
    // The creation step's login: without the hotel-user login, the local login when "Acilista
    // Sifre Sor" is on. False when the person closed it without a user: the program ends.
    bool KullaniciGirisi();
    // "&Tara": scans, or reads param (an image file). False when no page was read.
    bool TaraAlgila(const QString& param = {});
    // The program's arguments: an image file to read, or "ARKAYUZ" and the file of the back.
    void readStartArguments(const QStringList& arguments);
    // A text handed over by a second start; while a page is read it waits for the read's end.
    // answer, when given, is told once it has been handled whether a page was read.
    void KimlikTarandi(const QString& text, std::function<void(bool read)> answer = {});
    // A system-wide hotkey: 1 scans (and hands a document of the listed types straight to the
    // first target, then steps aside), 2 and 3 transfer the shown record to the first or second
    // target.
    void WMHotkey(int hotkey);
    // The scan hotkey's work: a scan (or the page in file), and a document of the listed types
    // handed straight to the first target, the window then stepping aside. False when no page
    // was read.
    bool scanAndHandOn(const QString& file = {});
    // "Aktar": the visitor mail in visitor-mail mode, else the transfer to the first target,
    // else, with a hotel database, the guest written into it.
    void FormGonder();
    // "Genel Ayarlar": the settings dialog, then the settings and the screen step again.
    void AyarlariGoster();
    // The image view of the side shown.
    ZoomImageView& shownImageView();
    // The screen step: the window's settings applied again. The window's size is not among
    // them: it is restored once, at creation, so that closing the settings keeps the size.
    void EkranveEditAyarlari();
    // The show step's skin: the "Tema" list filled, the skin of the day or the chosen one.
    void GorunumuAyarla();
    // The show step's languages: the folder seeded when missing, the "Lang " list filled.
    void DilleriOku();
    // The captions of language lang; an unknown language changes nothing.
    void DilDegistir(const QString& lang);

    // "Gönderilecek Form": the target-window dialog over the window (which stays where it is),
    // then the first target's mapping and the four window settings read again.
    void GonderilecekFormuTanimla();
    // The first target's field-to-control mapping (VLE) as the dialog left it.
    const MappingList& mapping() const { return m_VLE; }

    // The transfer to the first (1) or second (2) target: BaskaFormaAktar, then the list shows
    // the new count.
    std::function<void(int target)> transfer;
    // The person's own settings (list layout, the list's share of the height); a test gives a
    // file of its own before the window is shown.
    std::function<std::unique_ptr<QSettings>()> userSettings;

    ShownRecord& record() { return m_record; }
    CommandBar& commands() { return *m_commands; }
    FieldEditors& editors() { return *m_editors; }
    RegisterListPanel& listPanel() { return *m_listPanel; }
    bool isReading() const { return m_reading; }
    // The engine is reading a page on its thread right now.
    bool engineWorking() const { return m_engineWorking; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildPages();
    QWidget* buildFrontPage();
    QWidget* buildBackPage();
    QWidget* buildDiagnostics();
    void wireCommands();
    // The system-wide hotkeys and the card reader that types like a keyboard.
    void installDesktopKeys();
    // Connects a command: errors are shown, and a command that changes the record is refused
    // while a page is read.
    void onCommand(const QString& name, std::function<void()> command, bool whileReading = false);
    void run(const std::function<void()>& command);
    // A command that reads pages: the window stays live, record commands wait, the diagnostic
    // pages show what the engine found, and hand-overs that came meanwhile follow.
    void runReading(const std::function<void()>& command);
    void readingBusy(bool busy);
    RecognitionDriver& driver();
    // Made at first use: it opens the scanner library.
    ScannerCheckTimer& scannerCheck();
    void showLastPages();
    // A front page without readable text: no guest is shown, so no row is shown as chosen and
    // the status line keeps saying why.
    void afterUnreadablePage();
    // The size kept in "FormWidth"/"FormHeight", never larger than the screen's free area.
    void restoreWindowSize();
    // At the first show, when the frame is known: the whole window on the screen's free area.
    void fitOnScreen();
    // "&Dosyadan Seç": an image file picked and read.
    void readPickedFile();
    // The hotel database's stay data into the shown record, and its accommodation list.
    void wireStayButtons();
    // The command's own result stays on the status line after the list was read again.
    void refreshListKeepingStatus();
    void showImages();
    void showStatus(const QString& text);
    void listToggled();
    // What the person typed into the shown record is saved before anything replaces the record;
    // false (and the error shown) when that save failed, so the command must not go on. When
    // the person chose not to save it (faulty fields), the command goes on only when it
    // meant to let the record go (declinedGoesOn: "Temizle", closing); the corrections are
    // then dropped.
    bool keepCorrections(bool declinedGoesOn = false);
    // What a language file can caption: the window's components and the list's headings.
    QList<CaptionedComponent> captioned();

    AppContext& m_app;
    RegisterModule& m_module;
    ShownRecord m_record;
    std::unique_ptr<GuiPageSources> m_sources;
    std::unique_ptr<EngineWorker> m_engine;
    std::unique_ptr<ReadingPipeline> m_pipeline;
    std::unique_ptr<DeskTransfer> m_transfer;

    CommandBar* m_commands = nullptr;
    FieldEditors* m_editors = nullptr;
    StatusPanels* m_status = nullptr;
    QTabWidget* m_sides = nullptr;
    QWidget* m_visitorPanel = nullptr;
    ZoomImageView* m_frontImage = nullptr;
    ZoomImageView* m_backImage = nullptr;
    ZoomImageView* m_originalImage = nullptr;
    QTabWidget* m_diagnostics = nullptr;
    QPlainTextEdit* m_plainText = nullptr;
    QPlainTextEdit* m_words = nullptr;
    QPlainTextEdit* m_log = nullptr;
    ScannerCheckTimer* m_scannerCheck = nullptr;
    RegisterListPanel* m_listPanel = nullptr;
    QSplitter* m_desk = nullptr;
    ListShare* m_listShare = nullptr;

    bool m_shown = false;
    bool m_reading = false;
    bool m_engineWorking = false;
    bool m_corrected = false; // typed into since the record was read, shown or saved
    bool m_pickFile = false;  // the read in progress takes its page from a picked file
    // Hand-overs that came during a read, each with its answer.
    QList<std::pair<QString, std::function<void(bool read)>>> m_waitingHandOvers;
    MappingList m_VLE;
};

} // namespace vardelto
