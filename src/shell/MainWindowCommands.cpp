// The main window's commands: what each command of the command bar does.

#include "app/ReadingPipeline.h"
#include "core/AppContext.h"
#include "core/Errors.h"
#include "core/SettingReader.h"
#include "hotel/HotelConnection.h"
#include "hotel/StayLookup.h"
#include "hotel/ui/TFKonaklamaListesi.h"
#include "mail/ui/TFMailGonder.h"
#include "recognition/RecognitionDriver.h"
#include "recognition/RecognitionPass.h"
#include "recognition/acquisition/ImageCommands.h"
#include "recognition/acquisition/ScannerCheck.h"
#include "records/register/ArchiveMove.h"
#include "records/register/ConnectionChoice.h"
#include "records/register/LegacyImport.h"
#include "records/register/RecordKeeping.h"
#include "records/register/RegisterModule.h"
#include "records/ui/DbAktarDialog.h"
#include "records/ui/DbSecDialog.h"
#include "shell/CommandBar.h"
#include "shell/DeskTransfer.h"
#include "shell/EngineWorker.h"
#include "shell/GuiPageSources.h"
#include "shell/MainWindow.h"
#include "shell/RegisterListPanel.h"
#include "shell/SifreBelirle.h"
#include "shell/Skins.h"
#include "shell/StatusPanels.h"
#include "shell/TFEkKart.h"
#include "shell/TeachingDesk.h"
#include "shell/ZoomImageView.h"
#include "transfer/X11TargetDesktop.h"
#include "transfer/ui/TFFormAyar.h"
#include "transfer/ui/TFTusDizini.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QUrl>

namespace vardelto {

// Ties each command name of the bar to the work it starts. The lambdas capture the window and
// fetch the record keeping, the fields and the image selection when the command fires, so they
// work on what is shown then and not on what was there at wiring time. Bar actions, choice boxes,
// editors, image views and the stay buttons are looked up or handed over here, so all of them must
// exist before this is called.
void MainWindow::wireCommands() {
    auto keeping = [this] { return m_pipeline->keeping(); };
    // The action is used without a null test, so a name passed in must be one the command bar has.
    auto checked = [this](const char* name) {
        return m_commands->action(QLatin1String(name))->isChecked();
    };

    // A second scan while one runs does nothing: the scan's own guard.
    onCommand(
        QStringLiteral("SBTara"), [this] { TaraAlgila(); }, true);
    onCommand(QStringLiteral("SBKaydet"), [this, keeping] {
        // Not saved (faulty fields, the person said No): what was typed is still to be kept.
        if (!keeping()->SBKaydetClick())
            return;
        // Read after the save, because an empty record number is taken below as a sign that
        // nothing was stored.
        const FieldSet& fields = m_record.fields();
        const QString id = fields.text(u"EDIT_KIMLIKID");
        // The register could not be opened: nothing was stored, and the person must know.
        if (!m_module.TKIMLIK().isOpen() || id.isEmpty()) {
            m_app.dialogs.ShowMessage(
                QStringLiteral("Kaydedilemedi: kayıt listesi açılamadı. Kayıt ekranda duruyor."));
            return;
        }
        // Reached only past both returns, so after a refused or failed save the typed values still
        // count as corrections to be kept.
        m_corrected = false;
        // simplified() removes the blank that a missing name or surname leaves. "AYŞE" without a
        // surname, saved as 12, gives "Kaydedildi: AYŞE, kayıt no 12"; with both empty the message
        // is "Kaydedildi: kayıt no 12".
        const QString guest =
            (fields.text(u"EDIT_ADI") + u' ' + fields.text(u"EDIT_SOYADI")).simplified();
        showStatus(QStringLiteral("Kaydedildi: ") +
                   (guest.isEmpty() ? QString() : guest + QStringLiteral(", ")) +
                   QStringLiteral("kayıt no ") + id);
    });
    onCommand(
        QStringLiteral("BBDosyadanSec"), [this] { readPickedFile(); }, true);
    onCommand(QStringLiteral("LBTemizle"), [this, keeping] {
        // The corrections are dealt with before the screen is emptied, since afterwards the typed
        // values are gone. A false answer leaves the screen and the flag as they are.
        if (!keepCorrections(true))
            return;
        keeping()->EkraniBosalt(m_listPanel->listedRows());
        m_corrected = false;
    });
    onCommand(QStringLiteral("SBSadeceOCR"), [this] {
        m_record.showSide(RecordSide::Front);
        runReading([this] { driver().SadeceOCRYap(); });
    });
    onCommand(
        QStringLiteral("SBZoom"),
        [this] {
            m_frontImage->fitToView();
            m_backImage->fitToView();
        },
        true);
    // The selection is taken when the command fires, from whichever image view is shown at that
    // moment.
    onCommand(QStringLiteral("sbCrop"),
              [this] { ResmiKirp(m_app, m_record, shownImageView().selection()); });
    onCommand(QStringLiteral("mnuDBAktar"), [this] {
        VeritabaniAktar(m_module, this);
        // Refreshing the list may write its own status text, so the refresh used here puts back
        // what the move reported.
        refreshListKeepingStatus();
    });
    onCommand(QStringLiteral("SBRotate"), [this] { ResmiDondur(m_record); });
    onCommand(QStringLiteral("sbGonderilecekForm"), [this] { GonderilecekFormuTanimla(); });
    onCommand(QStringLiteral("BtnKKart"), [this] {
        // The dialog gets the number of the record on screen as it opens. Pages come through the
        // callback, which fills the image passed by reference. exec() blocks, so the dialog on the
        // stack outlives its use.
        TFEkKart dialog(
            m_app, m_module.TKIMLIK(), m_record.fields().text(u"EDIT_KIMLIKID"),
            [this](QImage& page) { return m_sources->scanOnePage(page); }, this);
        dialog.exec();
    });
    onCommand(
        QStringLiteral("LBKapat"), [this] { close(); }, true);
    onCommand(QStringLiteral("LBAktar"), [this] { FormGonder(); });
    // Two controls share the second transfer target. transfer is an optional hook, and calling an
    // empty std::function would throw, hence the test.
    for (const QString& name : {QStringLiteral("mnuAktarB2"), QStringLiteral("LblAktar2")}) {
        onCommand(name, [this] {
            if (transfer)
                transfer(2);
        });
    }

    // The list's filters and colours.
    const auto listToggle = [this, keeping, checked] {
        // A reference, so the switches are written straight into the state that the list is built
        // from. All six are copied whichever one was toggled, which keeps the state equal to the
        // bar; the list is refreshed only after the last of them is set.
        ListState& list = keeping()->list();
        list.bbSadeceAktarilacaklar = checked("bbSadeceAktarilacaklar");
        list.bbAktarRenkli = checked("bbAktarRenkli");
        list.bbSilinenler = checked("bbSilinenler");
        list.bbSadeceEksikler = checked("bbSadeceEksikler");
        list.cbEksik = checked("cbEksik");
        list.cbOdaNoSor = checked("cbOdaNoSor");
        listToggled();
    };
    for (const QString& name :
         {QStringLiteral("bbSadeceAktarilacaklar"), QStringLiteral("bbAktarRenkli"),
          QStringLiteral("bbSilinenler"), QStringLiteral("bbSadeceEksikler"),
          QStringLiteral("cbEksik"), QStringLiteral("cbOdaNoSor")})
        onCommand(name, listToggle);

    onCommand(QStringLiteral("SBAra"), [this] {
        // Only Control held alone opens the card's design; the comparison is exact, so Control
        // with Shift prints as usual.
        if (keepCorrections())
            m_listPanel->SBYazClick(QGuiApplication::keyboardModifiers() == Qt::ControlModifier);
    });
    onCommand(QStringLiteral("SBYazdirDesign"), [this] { m_listPanel->SBYazdirDesignClick(); });
    onCommand(QStringLiteral("SBAyar"), [this] { AyarlariGoster(); });
    onCommand(QStringLiteral("sbSifreBelirle"), [this] {
        TFSifreBelirle dialog(m_app, this);
        dialog.exec();
    });
    onCommand(QStringLiteral("bbDBBag"), [this] {
        QtConnectionChooser chooser(m_app.home, this);
        VeriTabaniTanimla(m_module, chooser);
        // The list is reopened after the choice so that it shows the register now connected.
        m_pipeline->keeping()->KimlikCloseOpen();
    });
    onCommand(QStringLiteral("sbDBBaglanti"), [this] {
        QtConnectionChooser chooser(m_app.home, this);
        OtelVeriTabaniTanimla(m_app, chooser);
    });
    onCommand(QStringLiteral("mnuMailDB"), [this] {
        QtConnectionChooser chooser(m_app.home, this);
        MailListVeriTabaniTanimla(m_app, chooser);
    });
    onCommand(QStringLiteral("mnuBakimYap"), [this] {
        m_module.KimlikTableAcDuzelt();
        // The repair works on the register table itself, so the list is closed and opened again
        // afterwards.
        m_pipeline->keeping()->KimlikCloseOpen();
    });
    onCommand(QStringLiteral("mnuChangeArv"), [this] {
        QString newFolder;
        mnuChangeArvClick(m_module, newFolder);
    });
    onCommand(QStringLiteral("mnuImport"), [this] {
        const QString file = QFileDialog::getOpenFileName(
            this, QStringLiteral("Dış Dosyadan İçeri Aktar"), QString(),
            QStringLiteral("Access Veritabanı (*.mdb *.MDB)"));
        // An empty name means that the file dialog was cancelled.
        if (file.isEmpty())
            return;
        const ImportResult result = importJetRegister(m_module.DB(), m_app.dialogs, file);
        // %1 takes the rows found and %2 the rows added: 120 rows with 95 new ones read "120
        // kayıttan 95 tanesi aktarıldı." A file imported before gets its own message instead of
        // counts.
        m_app.status.Bilgiver(
            result.alreadyImported
                ? QStringLiteral("Bu dosya daha önce aktarılmış; kayıt eklenmedi.")
                : QStringLiteral("%1 kayıttan %2 tanesi aktarıldı.")
                      .arg(result.rows)
                      .arg(result.added));
        m_pipeline->keeping()->KimlikCloseOpen();
    });
    // toggled reports both directions, and also a change made by code. The timer behind
    // scannerCheck() is created at the first such change.
    connect(m_commands->action(QStringLiteral("bbScanner")), &QAction::toggled, this,
            [this](bool down) { run([this, down] { scannerCheck().toggled(down); }); });

    // Appearance and language: the skin and the daily flag are kept, the language is not.
    connect(m_commands->choice(QStringLiteral("mnuSkins")), &QComboBox::currentTextChanged, this,
            [this](const QString& name) { run([this, name] { mnuSkinsChange(m_app, name); }); });
    // triggered, unlike toggled, does not fire when code sets the check mark, so showing the kept
    // flag does not store it again.
    connect(m_commands->action(QStringLiteral("cbTema")), &QAction::triggered, this,
            [this](bool on) { run([this, on] { cbTemaClick(m_app, on); }); });
    connect(m_commands->choice(QStringLiteral("mnuLang")), &QComboBox::currentTextChanged, this,
            [this](const QString& lang) { run([this, lang] { DilDegistir(lang); }); });

    const QList<std::pair<QString, SettingId>> helpPages = {
        {QStringLiteral("bbKlavuz"), SettingId::YardimKlavuzAdresi},
        {QStringLiteral("bbEgitimFilmi"), SettingId::YardimEgitimFilmiAdresi},
        {QStringLiteral("bbSonGuncelleme"), SettingId::YardimSonGuncellemelerAdresi},
        {QStringLiteral("bbDestek"), SettingId::YardimDestekAdresi},
    };
    for (const auto& [name, setting] : helpPages) {
        onCommand(
            name,
            [this, setting] {
                // The address is read at the click, so a changed setting counts without wiring
                // again. fromUserInput also accepts a host name typed without a scheme.
                QDesktopServices::openUrl(QUrl::fromUserInput(readSettingText(m_app, setting)));
            },
            true);
    }

    wireStayButtons();

    // The recorder does not block the window: the person walks through the other program.
    onCommand(
        QStringLiteral("mnuTusDizini"), [this] { TFTusDizini::showRecorder(this); }, true);

    // Teaching by selection: "Form Tanıt" and the selections dragged from the page images.
    new TeachingDesk(
        m_app, m_record, [this]() -> RecognitionContext& { return m_pipeline->pass().page(); },
        *m_engine,
        {m_editors, m_frontImage, m_backImage, m_commands->action(QStringLiteral("bbTanit"))},
        [this](const std::function<void()>& step) {
            // A teaching step that arrives during a reading is dropped, not queued, because both
            // work on the same record and recognition page.
            if (!m_reading)
                run(step);
        },
        this);
}

// Lets the person define the form to be filled, then brings everything held in memory in line with
// it: the mapping, the four window names and classes, and last the transfer's own copy. The order
// matters, since reloadMapping() should find the settings already renewed.
void MainWindow::GonderilecekFormuTanimla() {
    X11TargetDesktop desktop;
    {
        // The inner block ends the dialog's life before anything is read back, so whatever it does
        // on closing is done by then.
        TFFormAyar dialog(m_app, desktop, this);
        dialog.exec();
    }
    Settings& s = m_app.settings;
    // Without a mapping file the mapping already loaded stays in use.
    if (QFile::exists(s.KimlikAktarIni))
        m_VLE = readMappingFile(s.KimlikAktarIni);
    s.PostPencereAdi = readSettingText(m_app, SettingId::PostPencereAdi);
    s.PostPencereClass = readSettingText(m_app, SettingId::PostPencereClass);
    s.PostPencereAdi2 = readSettingText(m_app, SettingId::PostPencereAdi2);
    s.PostPencereClass2 = readSettingText(m_app, SettingId::PostPencereClass2);
    m_transfer->reloadMapping();
}

// Sends the shown record by one of two ways. With AktardaMailGonder set it goes by mail, after the
// corrections are kept, and the transfer hook is not touched; otherwise the first transfer target
// is used.
void MainWindow::FormGonder() {
    if (m_app.settings.AktardaMailGonder) {
        if (!keepCorrections())
            return;
        // The mail dialog receives saving as a callback, so it can have the record stored without
        // knowing the record keeping.
        TFMailGonder::MailGonder(
            m_app, m_record, [this] { m_pipeline->keeping()->SBKaydetClick(); }, this);
        refreshListKeepingStatus();
        return;
    }
    if (transfer)
        transfer(1);
}

// Hotkey 1 scans and hands on; 2 and 3 are the transfer targets 1 and 2, hence the minus one.
// During a reading a transfer key does nothing, and other numbers are ignored.
void MainWindow::WMHotkey(int hotkey) {
    if (hotkey == 2 || hotkey == 3) {
        if (transfer && !m_reading)
            run([this, hotkey] { transfer(hotkey - 1); });
        return;
    }
    if (hotkey == 1)
        scanAndHandOn();
}

// Returns whether a document was read, not whether it was transferred: a document of a kind not
// listed for automatic transfer still gives true. False means that a reading was already running
// or that this one failed.
bool MainWindow::scanAndHandOn(const QString& file) {
    // m_reading is tested first, so the short circuit keeps a second scan from starting.
    if (m_reading || !TaraAlgila(file))
        return false;
    const QString type = m_record.fields().text(u"EDIT_BELGETIPI").trimmed();
    // An empty kind is ruled out before the lookup, since an unrecognised document must not be
    // handed on by itself.
    if (type.isEmpty() || !m_app.settings.OtoAktarKimlikTuru.contains(type) || !transfer)
        return true;
    run([this] { transfer(1); });
    showMinimized();
    return true;
}

void MainWindow::readPickedFile() {
    if (m_reading)
        return;
    runReading([this] {
        // Set inside the reading step, right before the driver starts, so the flag is not left
        // standing by a call that returned early.
        m_pickFile = true;
        driver().TaraAlgila();
    });
}

// Connects the two hotel buttons, found by object name among the window's children. A renamed
// button is not found and its click is never connected.
void MainWindow::wireStayButtons() {
    const auto button = [this](const char* name) {
        return findChild<QPushButton*>(QLatin1String(name));
    };
    connect(button("btnOtelBilgi"), &QPushButton::clicked, this, [this] {
        // Stay data is written into the record's fields, which a running reading fills as well, so
        // the click is ignored until that ends.
        if (m_reading)
            return;
        run([this] {
            HotelConnection hotel(m_app);
            QtConnectionChooser chooser(m_app.home, this);
            // Not saved yet: kept like a correction before another record replaces it.
            if (btnOtelBilgiClick(hotel, m_record.fields(), chooser))
                m_corrected = true;
        });
    });
    connect(button("btnOtelList"), &QPushButton::clicked, this, [this] {
        run([this] {
            // A connection text of blanks counts as none. It is asked for once and then read
            // again, because the chooser's outcome shows only in the stored text.
            if (hotelConnectionText(m_app).trimmed().isEmpty()) {
                QtConnectionChooser chooser(m_app.home, this);
                OtelVeriTabaniTanimla(m_app, chooser);
                // Cancelled: there is no list to show.
                if (hotelConnectionText(m_app).trimmed().isEmpty())
                    return;
            }
            // Declared before the list that uses it, so it is destroyed after it.
            HotelConnection hotel(m_app);
            TFKonaklamaListesi list(hotel, this);
            list.exec();
        });
    });
}

// Remembers the status text, refreshes, and shows the text again, so that the result of the
// command just finished stays readable.
void MainWindow::refreshListKeepingStatus() {
    const QString said = m_status->message();
    m_listPanel->refresh();
    showStatus(said);
}

void MainWindow::listToggled() {
    m_listPanel->refresh();
}

// Creates the timer at the first call and returns the same one afterwards; the window is its
// parent.
ScannerCheckTimer& MainWindow::scannerCheck() {
    if (!m_scannerCheck)
        m_scannerCheck = new ScannerCheckTimer(m_app, m_sources->scanner(), this);
    return *m_scannerCheck;
}

} // namespace vardelto
