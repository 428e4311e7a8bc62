// Times each transfer method from the record to the last field, on a Qt form of its own and on
// a zenity form under the X server of DISPLAY, and looks for the smallest pause after each key
// event at which the keystroke methods lose nothing. Prints figures; run under a test X
// session (scripts/test-x11.sh) with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1.

#include "BenchFigures.h"

#include "core/AppContext.h"
#include "fields/FieldSet.h"
#include "platform/AtSpiControls.h"
#include "records/SettingsLoad.h"
#include "support/WaitUntil.h"
#include "transfer/SendKeys.h"
#include "transfer/TargetMapping.h"
#include "transfer/TestForms.h"
#include "transfer/TransferDriver.h"
#include "transfer/WindowPath.h"
#include "transfer/X11KeyInjector.h"
#include "transfer/X11TargetDesktop.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

using namespace vardelto;

namespace {

const QString kName = QStringLiteral("ŞÜKRÜ");
const QString kSurname = QStringLiteral("İĞDE ÇÖL");
const QString kNumber = QStringLiteral("U12345678");
const QString kExpected = kName + u'|' + kSurname + u'|' + kNumber;

struct Outcome {
    double ms = 0;      // BaskaFormaAktar from its call to its return
    bool exact = false; // every field arrived as it was
};

class Bench {
public:
    Bench()
        : m_app(DataFolder(m_folder.path() + QLatin1Char('/')), m_dialogs, m_status) {
        InidenAyarlariOku(m_app, {});
        m_fields.setText(u"EDIT_ADI", kName);
        m_fields.setText(u"EDIT_SOYADI", kSurname);
        m_fields.setText(u"EDIT_PASS_NO", kNumber);
        Settings& s = m_app.settings;
        s.TurkceDegistir = false;
        s.IlkHarfBuyukDigerleriKucukDegistir = false;
        s.KopyadirEtiketi = QStringLiteral("0");
        s.TusDizinindeBekle = true;
        s.AktarirkenTusDiziniSor = false;
        s.PasaportIcinFarkliTusDizini = false;
    }

    bool ready() { return m_desktop.isOpen() && m_keys.isOpen(); }

    // One transfer into a fresh form; method "5" types the template into the first field.
    Outcome run(bool qt, const QString& method, int pauseMs) {
        Settings& s = m_app.settings;
        s.AktarimMetodu = method;
        s.SendKeysBeklemeSuresi = pauseMs;
        s.SendKeysSonEk = qt ? QStringLiteral("~") : QString();
        s.TusDizini = QStringLiteral("[ADI]{TAB}[SOYADI]{TAB}[PASS_NO]");
        s.CAPSLOCKACIK = false;
        s.TusDiziniAktarimindanSonraCapsLockAcikKalsin = false;
        return qt ? runQt() : runGtk();
    }

private:
    Outcome transfer(const QString& windowClass, const QString& title, TargetWindow window,
                     const QList<QList<int>>& paths) {
        Settings& s = m_app.settings;
        s.PostPencereClass = windowClass;
        s.PostPencereAdi = title;
        writeMappingFile(
            s.KimlikAktarIni,
            {{QStringLiteral("ADI"), mappingValue(QStringLiteral("text"), paths[0])},
             {QStringLiteral("SOYADI"), mappingValue(QStringLiteral("text"), paths[1])},
             {QStringLiteral("PASS_NO"), mappingValue(QStringLiteral("text"), paths[2])}},
            nullptr);
        if (s.AktarimMetodu == QLatin1String("5")) {
            // The template types from the first field on.
            if (auto first = m_desktop.control(window, paths[0]))
                first->focus();
        }
        TransferHooks hooks;
        hooks.readMapping = [](const QString& file) -> std::optional<MappingList> {
            return readMappingFile(file);
        };
        TransferDriver driver(m_app, m_fields, m_desktop, m_keys, hooks);
        QElapsedTimer timer;
        timer.start();
        driver.BaskaFormaAktar(0);
        return {bench::millisecondsSince(timer), false};
    }

    Outcome runQt() {
        const QString title = QStringLiteral("Ön Büro Kayıt");
        TestFormProcess form = TestFormProcess::qtForm(title);
        const QString windowClass = QStringLiteral("VardeltoTestForm");
        TargetWindow window = 0;
        if (!form.started() ||
            !waitUntil([&] { return (window = m_desktop.findWindow(windowClass, title)) != 0; }) ||
            !waitUntil([&] { return m_desktop.control(window, {1}) != nullptr; }))
            return {};
        Outcome outcome = transfer(windowClass, title, window, {{2, 1}, {2, 2}, {2, 3, 1}});
        const QMap<QString, QString> texts = form.quit();
        outcome.exact = QStringList({texts.value(QStringLiteral("name")),
                                     texts.value(QStringLiteral("surname")),
                                     texts.value(QStringLiteral("number"))})
                            .join(u'|') == kExpected;
        return outcome;
    }

    Outcome runGtk() {
        const QString title = QStringLiteral("Misafir Kartı");
        TestFormProcess zenity(QStringLiteral("zenity"),
                               {QStringLiteral("--forms"), QStringLiteral("--title=") + title,
                                QStringLiteral("--add-entry=Adı"),
                                QStringLiteral("--add-entry=Soyadı"),
                                QStringLiteral("--add-entry=Belge No")});
        TargetWindow window = 0;
        QList<QList<int>> paths;
        if (!zenity.started() || !waitUntil([&] {
                return (window = m_desktop.findWindow(QStringLiteral("Zenity"), title)) != 0;
            }) ||
            !waitUntil([&] { return (paths = entryPaths(zenity.pid(), title)).size() == 3; }))
            return {};
        Outcome outcome = transfer(QStringLiteral("Zenity"), title, window, paths);
        if (auto last = m_desktop.control(window, paths[2]); last && last->focus()) {
            SendKeys(m_keys, QStringLiteral("{TAB}{TAB}~"), true);
            zenity.finished();
        }
        outcome.exact = zenity.output().trimmed() == kExpected;
        return outcome;
    }

    QTemporaryDir m_folder;
    NonInteractiveDialogs m_dialogs;
    NullStatusSink m_status;
    AppContext m_app;
    FieldSet m_fields;
    X11TargetDesktop m_desktop;
    X11KeyInjector m_keys;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QTextStream out(stdout);
    Bench bench;
    if (!bench.ready()) {
        out << "X sunucusu yok (DISPLAY): ölçüm yapılmadı.\n";
        return 0;
    }
    const bool qtForm = QFile::exists(QStringLiteral(VARDELTO_TEST_FORM_PATH));
    const bool gtkForm = !QStandardPaths::findExecutable(QStringLiteral("zenity")).isEmpty();
    constexpr int kRuns = 3;

    out << "Each method, 3 fields, pause 20 ms (the default), median of " << kRuns << " runs:\n";
    for (const bool qt : {true, false}) {
        if ((qt && !qtForm) || (!qt && !gtkForm))
            continue;
        for (const char* method : {"2", "3", "4", "5"}) {
            std::vector<double> times;
            int exact = 0;
            for (int i = 0; i < kRuns; ++i) {
                const Outcome outcome = bench.run(qt, QString::fromLatin1(method), 20);
                times.push_back(outcome.ms);
                exact += outcome.exact;
            }
            const bench::Spread spread = bench::spreadOf(times);
            out << (qt ? "  Qt " : "  GTK") << " method " << method << ": " << spread.median
                << " ms (" << spread.low << "-" << spread.high << "), exact " << exact << "/"
                << kRuns << "\n";
            out.flush();
        }
    }

    out << "Keystroke methods by pause after each key event (exact runs of " << kRuns << "):\n";
    for (const bool qt : {true, false}) {
        if ((qt && !qtForm) || (!qt && !gtkForm))
            continue;
        for (const char* method : {"3", "4"}) {
            for (const int pause : {0, 1, 2, 5, 10, 20}) {
                std::vector<double> times;
                int exact = 0;
                for (int i = 0; i < kRuns; ++i) {
                    const Outcome outcome = bench.run(qt, QString::fromLatin1(method), pause);
                    times.push_back(outcome.ms);
                    exact += outcome.exact;
                }
                out << (qt ? "  Qt " : "  GTK") << " method " << method << " pause " << pause
                    << " ms: " << bench::spreadOf(times).median << " ms, exact " << exact << "/"
                    << kRuns << "\n";
                out.flush();
            }
        }
    }
    return 0;
}
