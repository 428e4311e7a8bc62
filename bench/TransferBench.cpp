// Times each transfer method from the record to the last field filled, on a Qt form of its own,
// a zenity (GTK) form and a real Chromium page under the X server of DISPLAY, and measures the
// smallest pause after each key event at which the keystroke methods lose no character. Prints
// figures; run under a test X session (scripts/test-x11.sh). The first argument is the number of
// runs at each of the small pauses (default 5, which keeps the whole run near five minutes; give
// 10 or more to decide on a pause); the larger pauses get a fifth of them. --short: one run of
// each method at no pause.

#include "BenchFigures.h"

#include "core/AppContext.h"
#include "fields/FieldSet.h"
#include "platform/AtSpiControls.h"
#include "records/SettingsLoad.h"
#include "support/WaitUntil.h"
#include "transfer/SendKeys.h"
#include "transfer/TargetMapping.h"
#include "transfer/TestBrowser.h"
#include "transfer/TestForms.h"
#include "transfer/TransferDriver.h"
#include "transfer/WindowPath.h"
#include "transfer/X11KeyInjector.h"
#include "transfer/X11TargetDesktop.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <map>

using namespace vardelto;
using namespace Qt::StringLiterals;

namespace {

// A passport as it is read: Turkish capitals, digits, blanks and a date. `typed` is what the
// keystroke methods put into the control, `line` the Qt form's line that receives it.
struct RecordField {
    // Also names the field elsewhere: EDIT_ plus the column in the field set, [column] in the key
    // template, the lower-case column as the web input's name.
    QString column;
    QString value;
    // Differs from value in the date: 05.03.1980 is typed as 05031980. The web method is checked
    // against value, the form methods against this.
    QString typed;
    QString line;
};

// The order matters. Entry i belongs to control path i and to text i read back, the key template
// tabs through the entries in this order, and runQt expects the first three to be the lines in the
// group boxes.
const QList<RecordField> kRecord = {
    {u"ADI"_s, u"ŞÜKRÜ"_s, u"ŞÜKRÜ"_s, u"name"_s},
    {u"SOYADI"_s, u"İĞDE ÇÖL"_s, u"İĞDE ÇÖL"_s, u"surname"_s},
    {u"PASS_NO"_s, u"U12345678"_s, u"U12345678"_s, u"number"_s},
    {u"DOGUMTARIHI"_s, u"05.03.1980"_s, u"05031980"_s, u"dogumtarihi"_s},
    {u"DOGUMYERI"_s, u"İZMİR"_s, u"İZMİR"_s, u"dogumyeri"_s},
    {u"PASS_UYRUK"_s, u"TÜRKİYE CUMHURİYETİ"_s, u"TÜRKİYE CUMHURİYETİ"_s, u"pass_uyruk"_s},
    {u"PASS_CINSIYET"_s, u"E"_s, u"E"_s, u"pass_cinsiyet"_s},
    {u"BABAADI"_s, u"ALİ RIZA"_s, u"ALİ RIZA"_s, u"babaadi"_s},
    {u"ANAADI"_s, u"AYŞE GÜL"_s, u"AYŞE GÜL"_s, u"anaadi"_s},
    {u"BELGETIPI"_s, u"PASAPORT"_s, u"PASAPORT"_s, u"belgetipi"_s},
};

constexpr int kDefaultPause = 20;
// Ascending, because the search for the fastest pause walks the list from its end and takes that
// for the largest.
const QList<int> kPauses = {0, 1, 2, 3, 5, 10, 20};
// Pauses 0 to 3 get the full number of runs, 5 and above a fifth of it.
constexpr int kLastSmallPause = 3;

enum class Form { Qt, Gtk };

const char* formName(Form form) {
    return form == Form::Qt ? "Qt " : "GTK";
}

// The defaults describe a run that did not take place: no time, not exact and no loss named.
struct Outcome {
    double ms = 0;      // from the call to the last field filled
    bool exact = false; // every character of every field arrived
    QString loss;       // the first field that did not, expected and got
};

// The first field whose text differs from what was sent; empty when all arrived.
QString firstLoss(const QStringList& got, bool web) {
    // Walks the record, not the texts, so a form that gave back too few texts is reported as a
    // loss, with <yok> for the first one missing. Texts beyond the record are ignored.
    for (qsizetype i = 0; i < kRecord.size(); ++i) {
        const QString expected = web ? kRecord[i].value : kRecord[i].typed;
        const QString arrived = i < got.size() ? got[i] : QStringLiteral("<yok>");
        if (arrived == expected)
            continue;
        // Where the missing keys went: often into the field after it.
        const QString next = i + 1 < got.size() ? got[i + 1] : QString();
        return kRecord[i].column + QStringLiteral(": \"") + expected + QStringLiteral("\" -> \"") +
               arrived + QStringLiteral("\", next \"") + next + u'"';
    }
    return {};
}

// Gives [ADI]{TAB}[SOYADI]{TAB} and so on up to [BELGETIPI]. The ten fields have nine tabs between
// them and none after the last, so what follows the template is left to the SendKeysSonEk setting,
// which run() chooses per form.
QString templateOfRecord() {
    QStringList parts;
    for (const RecordField& field : kRecord)
        parts << u'[' + field.column + u']';
    return parts.join(QStringLiteral("{TAB}"));
}

// Keeps one context, one field set and one connection to the desktop for the whole program. Each
// run changes the shared settings, writes the mapping file again and builds a new driver, so runs
// must follow one another and not overlap.
class Bench {
public:
    // The settings are loaded first and then overwritten, so the runs work with the values below
    // whatever the load put there. The field set gets the record under the EDIT_ names, which
    // teachWebPage uses as keys too.
    Bench()
        : m_app(DataFolder(m_folder.path() + QLatin1Char('/')), m_dialogs, m_status) {
        InidenAyarlariOku(m_app, {});
        for (const RecordField& field : kRecord)
            m_fields.setText(QStringLiteral("EDIT_") + field.column, field.value);
        Settings& s = m_app.settings;
        s.TurkceDegistir = false;
        s.IlkHarfBuyukDigerleriKucukDegistir = false;
        s.IlkHarfBuyuk = false;
        s.KopyadirEtiketi = QStringLiteral("0");
        s.TusDizinindeBekle = true;
        s.AktarirkenTusDiziniSor = false;
        s.PasaportIcinFarkliTusDizini = false;
        s.CAPSLOCKACIK = false;
        s.TusDiziniAktarimindanSonraCapsLockAcikKalsin = false;
        s.TusDizini = templateOfRecord();
    }

    bool ready() { return m_desktop.isOpen() && m_keys.isOpen(); }

    // One transfer into a fresh form; method "5" types the template from the first field on.
    Outcome run(Form form, const QString& method, int pauseMs) {
        Settings& s = m_app.settings;
        // The settings outlive a run, so method, pause and suffix are set anew each time;
        // otherwise a GTK run would inherit the Enter of the Qt run before it.
        s.AktarimMetodu = method;
        s.SendKeysBeklemeSuresi = pauseMs;
        // Enter in a zenity entry would send the form off.
        s.SendKeysSonEk = form == Form::Qt ? QStringLiteral("~") : QString();
        return form == Form::Qt ? runQt() : runGtk();
    }

    // The web method into the page of a running browser, its form emptied first.
    Outcome runWeb(Chromium& browser) {
        Settings& s = m_app.settings;
        s.AktarimMetodu = QStringLiteral("1");
        s.PostPencereClass = QStringLiteral("Chromium");
        s.PostPencereAdi.clear();
        // An empty mapping replaces the one a form run left behind. The web method finds its
        // inputs through the names written by teachWebPage.
        writeMappingFile(s.KimlikAktarIni, {}, nullptr);
        // The closing 1 gives the script a known result. Any other answer means that the page was
        // not emptied, and the run ends as not exact before anything is sent. Setting filledAt
        // back to 0 keeps the previous run's stamp from being taken for this one's.
        if (browser.evaluate(QStringLiteral("document.forms[0].reset(); filledAt = 0; 1")) !=
            QLatin1String("1"))
            return {};
        // Wall clock time since the epoch, because the page stamps filledAt on the same scale, as
        // timeOrigin plus now(). A QElapsedTimer could not be set against a time taken in another
        // process.
        const qint64 start = QDateTime::currentMSecsSinceEpoch();
        TransferDriver driver(m_app, m_fields, m_desktop, m_keys, hooks());
        driver.BaskaFormaAktar(0);
        const QString expected = jsonText(webValues());
        const QString values =
            QStringLiteral("Array.from(document.forms[0].elements).map(e => e.value).join('|')");
        QString arrived;
        // Each poll stores what it read, so after a timeout of 60 seconds arrived still holds the
        // last state of the form for the loss report. The polling does not lengthen the measured
        // time, which comes from the page's own stamp.
        const bool filled =
            waitUntil([&] { return (arrived = browser.evaluate(values)) == expected; }, 60'000);
        const double filledAt = browser.evaluate(QStringLiteral("filledAt")).toDouble();
        Outcome outcome;
        outcome.exact = filled;
        outcome.ms = filledAt > 0 ? filledAt - double(start) : 0;
        if (!filled) {
            // The answer is a bare JSON string. The brackets make it an array, which QJsonDocument
            // can parse, and its element 0 is the joined text, split again at the bars.
            const QJsonDocument text = QJsonDocument::fromJson('[' + arrived.toUtf8() + ']');
            outcome.loss = firstLoss(text.array().at(0).toString().split(u'|'), true);
        }
        return outcome;
    }

    // The page the web method fills: one input per field, named after its column, each value
    // set stamped with the time, so the last one tells when the form was filled.
    void teachWebPage() {
        // Must use the same lower-case names as webPage: the key EDIT_PASS_NO gets the value
        // pass_no, which is also the name of the input.
        const QString names = QStringLiteral("Web Formundaki Editlerin Adlari");
        for (const RecordField& field : kRecord)
            m_app.ini.WriteIniFile(m_app.settings.WebAktarimIni, names,
                                   QStringLiteral("EDIT_") + field.column, field.column.toLower());
    }

    static QString webPage() {
        QString inputs;
        for (const RecordField& field : kRecord)
            inputs += QStringLiteral("<input name=\"%1\">\n").arg(field.column.toLower());
        // The original accessor is fetched before it is replaced, and both new functions pass on
        // to it, so the inputs behave as before. Values set by script go through the setter and
        // are stamped; typing and form.reset() do not, so emptying the form leaves filledAt alone.
        // The inputs come in record order, which the comparison in runWeb relies on.
        return QStringLiteral(R"(<!doctype html>
<html><head><meta charset="utf-8"><title>Misafir Kaydı</title></head>
<body><form class="ms-formtable">
%1</form>
<script>
var filledAt = 0;
const value = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value");
Object.defineProperty(HTMLInputElement.prototype, "value", {
    get() { return value.get.call(this); },
    set(v) { value.set.call(this, v); filledAt = performance.timeOrigin + performance.now(); }
});
</script></body></html>
)")
            .arg(inputs);
    }

private:
    // Must have the shape that the script in runWeb builds from the form: all values in order,
    // joined with a bar. No value of the record may contain a bar, or splitting the answer would
    // shift the fields.
    static QString webValues() {
        QStringList values;
        for (const RecordField& field : kRecord)
            values << field.value;
        return values.join(u'|');
    }

    static TransferHooks hooks() {
        TransferHooks hooks;
        hooks.readMapping = [](const QString& file) -> std::optional<MappingList> {
            return readMappingFile(file);
        };
        // No register here: the record on the screen stands for its stored row.
        hooks.storedRecord = []() -> std::optional<ColumnValues> {
            ColumnValues row;
            for (const RecordField& field : kRecord)
                row.append({field.column, field.value});
            return row;
        };
        return hooks;
    }

    // The steps the Qt and GTK runs share. paths needs one entry for each record field, in the
    // same order. The outcome comes back with exact false and no loss, since the caller can judge
    // the texts only after closing the form.
    Outcome transfer(const QString& windowClass, const QString& title, TargetWindow window,
                     const QList<QList<int>>& paths) {
        Settings& s = m_app.settings;
        s.PostPencereClass = windowClass;
        s.PostPencereAdi = title;
        MappingList mapping;
        for (qsizetype i = 0; i < kRecord.size(); ++i)
            mapping.append({kRecord[i].column, mappingValue(QStringLiteral("text"), paths[i])});
        writeMappingFile(s.KimlikAktarIni, mapping, nullptr);
        // Method 5 types into whatever has the focus, so the first field is focused beforehand. If
        // that control is not found, the transfer goes ahead without it.
        if (s.AktarimMetodu == QLatin1String("5")) {
            if (auto first = m_desktop.control(window, paths[0]))
                first->focus();
        }
        TransferDriver driver(m_app, m_fields, m_desktop, m_keys, hooks());
        // Started after the mapping is written and the first field focused, so the time covers the
        // call of the driver alone.
        QElapsedTimer timer;
        timer.start();
        driver.BaskaFormaAktar(0);
        return {bench::millisecondsSince(timer), false, {}};
    }

    Outcome runQt() {
        const QString title = QStringLiteral("Ön Büro Kayıt");
        QStringList extraLines;
        // The first three fields already have their lines in the form's group boxes; the other
        // seven are asked for as extra lines.
        for (const RecordField& field : kRecord.sliced(3))
            extraLines << field.line;
        TestFormProcess form = TestFormProcess::qtForm(title, extraLines);
        const QString windowClass = QStringLiteral("VardeltoTestForm");
        TargetWindow window = 0;
        // The order counts: the window is looked for once the process has started, and its
        // controls once the window is known. A failure at any step gives an inexact outcome with 0
        // ms.
        if (!form.started() || (window = waitForWindow(m_desktop, windowClass, title)) == 0 ||
            !controlsReachable(m_desktop, window))
            return {0, false, QStringLiteral("form açılmadı")};
        // name, surname and number in the group boxes, the rest on the window below them
        QList<QList<int>> paths = {{2, 1}, {2, 2}, {2, 3, 1}};
        // The extra lines follow as children 3 to 9 of the window: dogumtarihi is {3} and
        // belgetipi, the seventh, {9}.
        for (int i = 0; i < extraLines.size(); ++i)
            paths.append(QList<int>{3 + i});
        Outcome outcome = transfer(windowClass, title, window, paths);
        // The texts are handed over as the form quits, so this must come after the transfer. They
        // are keyed by line name and put back into record order below.
        const QMap<QString, QString> texts = form.quit();
        QStringList got;
        for (const RecordField& field : kRecord)
            got << texts.value(field.line, QStringLiteral("<yok>"));
        outcome.loss = firstLoss(got, false);
        outcome.exact = outcome.loss.isEmpty();
        return outcome;
    }

    Outcome runGtk() {
        const QString title = QStringLiteral("Misafir Kartı");
        QStringList arguments = {QStringLiteral("--forms"), QStringLiteral("--title=") + title};
        for (const RecordField& field : kRecord)
            arguments << QStringLiteral("--add-entry=") + field.column;
        TestFormProcess zenity(QStringLiteral("zenity"), arguments);
        TargetWindow window = 0;
        QList<QList<int>> paths;
        // The window can appear before all its entries can be reached, so the paths are polled
        // until there is one for each field. transfer() indexes them by field and needs the full
        // number.
        if (!zenity.started() ||
            (window = waitForWindow(m_desktop, QStringLiteral("Zenity"), title)) == 0 ||
            !waitUntil(
                [&] { return (paths = entryPaths(zenity.pid(), title)).size() == kRecord.size(); }))
            return {0, false, QStringLiteral("form açılmadı")};
        Outcome outcome = transfer(QStringLiteral("Zenity"), title, window, paths);
        // From the last entry Tab reaches Cancel, then OK.
        if (auto last = m_desktop.control(window, paths.last()); last && last->focus()) {
            // zenity prints its entries when the form is accepted with OK, so the form has to be
            // sent off before its output is read. The typed suffix is empty for this form, which
            // leaves the closing Enter to this line.
            SendKeys(m_keys, QStringLiteral("{TAB}{TAB}~"), true);
            zenity.finished();
        }
        // zenity puts a bar between the entries and a line end after the last, which trimmed()
        // removes.
        outcome.loss = firstLoss(zenity.output().trimmed().split(u'|'), false);
        outcome.exact = outcome.loss.isEmpty();
        return outcome;
    }

    // The order of these members matters: m_app is built from the folder, the dialogs and the
    // status sink, so they must be declared before it. They are also destroyed after it, so the
    // folder outlasts the context.
    QTemporaryDir m_folder;
    NonInteractiveDialogs m_dialogs;
    NullStatusSink m_status;
    AppContext m_app;
    FieldSet m_fields;
    X11TargetDesktop m_desktop;
    X11KeyInjector m_keys;
};

// The runs of one form, method and pause. loss keeps the first loss seen, as an example; later
// ones show only in the count of exact runs.
struct Cell {
    std::vector<double> times;
    int exact = 0;
    QString loss;

    int runs() const { return int(times.size()); }
    // A cell without runs is not exact, so a combination that was not measured cannot pass for a
    // good pause.
    bool allExact() const { return runs() > 0 && exact == runs(); }
    double median() const { return bench::spreadOf(times).median; }
};

} // namespace

int main(int argc, char** argv) {
    // Comes before the positional arguments are read, so that --short is not taken for the number
    // of runs.
    const bool shortRun = bench::takeShortFlag(argc, argv);
    QApplication application(argc, argv);
    QTextStream out(stdout);
    Bench bench;
    if (!bench.ready())
        return bench::missingEnvironment("X sunucusu yok (DISPLAY): ölçüm");
    // Text that is no number gives 0 from atoi and so one run.
    const int smallRuns = shortRun ? 1 : argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // A second argument narrows the sweep to some pauses ("0,1").
    QList<int> pauses = kPauses;
    if (shortRun) {
        pauses = {0};
    } else if (argc > 2) {
        pauses.clear();
        // Give the pauses in ascending order, as in kPauses. An entry that is no number becomes 0.
        for (const QString& pause : QString::fromLatin1(argv[2]).split(u','))
            pauses << pause.toInt();
    }
    // 10 small runs give 2 large ones and 5 give 1; below 5 the division gives 0, which is raised
    // to 1.
    const int largeRuns = std::max(1, smallRuns / 5);
    QList<Form> forms;
    // A form whose program is missing is left out of every table, and the run goes on with the
    // other.
    if (QFile::exists(test::testFormProgram()))
        forms << Form::Qt;
    if (!QStandardPaths::findExecutable(QStringLiteral("zenity")).isEmpty())
        forms << Form::Gtk;
    int characters = 0;
    // Comes to 79 for this record. The tabs and the closing Enter are not counted.
    for (const RecordField& field : kRecord)
        characters += int(field.typed.size());
    out << "Record: " << kRecord.size() << " fields, " << characters
        << " characters typed. Times from the call to the last field filled.\n";

    out << "Method 2 (set-text), median of " << largeRuns << " runs:\n";
    for (const Form form : forms) {
        Cell cell;
        for (int i = 0; i < largeRuns; ++i) {
            const Outcome outcome = bench.run(form, QStringLiteral("2"), kDefaultPause);
            cell.times.push_back(outcome.ms);
            // exact is a bool, so this adds 1 for an exact run and 0 for any other.
            cell.exact += outcome.exact;
        }
        out << "  " << formName(form) << ": " << cell.median() << " ms, exact " << cell.exact << "/"
            << cell.runs() << "\n";
        // Shows each line as soon as it is measured, since the whole run takes minutes.
        out.flush();
    }

    out << "Keystroke methods by the pause after each key event (" << smallRuns << " runs at 0-"
        << kLastSmallPause << " ms, " << largeRuns << " above):\n";
    const QStringList methods = {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
    std::map<std::tuple<Form, QString, int>, Cell> cells;
    for (const Form form : forms) {
        for (const QString& method : methods) {
            for (const int pause : pauses) {
                // Creates the cell on first use. The reference stays valid while others are added,
                // as std::map does not move its elements.
                Cell& cell = cells[{form, method, pause}];
                const int runs = pause <= kLastSmallPause ? smallRuns : largeRuns;
                for (int i = 0; i < runs; ++i) {
                    const Outcome outcome = bench.run(form, method, pause);
                    cell.times.push_back(outcome.ms);
                    cell.exact += outcome.exact;
                    if (!outcome.exact && cell.loss.isEmpty())
                        cell.loss = outcome.loss;
                }
                const bench::Spread spread = bench::spreadOf(cell.times);
                out << "  " << formName(form) << " method " << method << " pause " << pause
                    << " ms: " << spread.median << " ms (" << spread.low << "-" << spread.high
                    << "), exact " << cell.exact << "/" << cell.runs();
                if (!cell.loss.isEmpty())
                    out << "; first loss " << cell.loss;
                out << "\n";
                out.flush();
            }
        }
    }

    // Safe: exact in every run at that pause and at every larger one.
    out << "Fastest pause at which every run was exact (and at every larger pause):\n";
    for (const Form form : forms) {
        int formPause = -1;
        std::map<QString, int> safe;
        for (const QString& method : methods) {
            int fastest = -1;
            // From the largest pause down to the first that lost something. If 20, 10, 5 and 3
            // were exact, 2 was not and 1 was, the result is 3: the good runs at 1 do not count.
            // If the largest pause already failed, -1 remains.
            for (auto pause = pauses.rbegin(); pause != pauses.rend(); ++pause) {
                if (!cells[{form, method, *pause}].allExact())
                    break;
                fastest = *pause;
            }
            safe[method] = fastest;
            // The form needs the slowest of its methods' pauses: 3, 2 and 5 give 5. A method
            // without an exact pause sets -2, which later methods cannot undo, so 3, -1 and 5 give
            // -2.
            formPause = (fastest < 0 || formPause == -2) ? -2 : std::max(formPause, fastest);
        }
        out << "  " << formName(form) << ":";
        for (const QString& method : methods)
            out << " method " << method << " " << safe[method] << " ms;";
        if (formPause < 0) {
            out << " no pause was exact for every method\n";
            continue;
        }
        out << " form " << formPause << " ms\n";
        // A narrowed sweep or --short may have left the default pause out, and its cells would
        // then be empty.
        if (!pauses.contains(kDefaultPause))
            continue; // nothing to compare with
        for (const QString& method : methods) {
            // Both medians come from the sweep above. 400 ms at the found pause and 1600 ms at the
            // default give a ratio of 4.
            const double fast = cells[{form, method, formPause}].median();
            const double slow = cells[{form, method, kDefaultPause}].median();
            out << "    method " << method << ": " << fast << " ms at " << formPause << " ms, "
                << slow << " ms at " << kDefaultPause << " ms, ratio "
                << (fast > 0 ? slow / fast : 0) << "\n";
        }
    }
    out.flush();

    // A missing program skips this part and still ends with 0, while a page that cannot be written
    // or a browser that does not start ends with 1.
    if (QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty()) {
        out << "Method 1 (web): chromium or node missing, not measured.\n";
        return 0;
    }
    // Declared before the browser, so the folder with the page is removed after the browser is
    // gone.
    QTemporaryDir site;
    const QString page = site.filePath(QStringLiteral("misafir.html"));
    {
        // The inner block closes the file, so the page is complete on disk before Chromium opens
        // it.
        QFile file(page);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(Bench::webPage().toUtf8());
    }
    // The names must be in the file before the first runWeb, whose transfer finds the inputs by
    // them.
    bench.teachWebPage();
    Chromium browser;
    if (!browser.start(QUrl::fromLocalFile(page).toString()) || !browser.waitForPage()) {
        out << "Method 1 (web): Chromium did not start.\n" << browser.log() << "\n";
        return 1;
    }
    Cell web;
    // All runs use the same browser and page; runWeb empties the form each time, so starting
    // Chromium is not part of any time.
    for (int i = 0; i < largeRuns; ++i) {
        const Outcome outcome = bench.runWeb(browser);
        web.times.push_back(outcome.ms);
        web.exact += outcome.exact;
        if (!outcome.exact && web.loss.isEmpty())
            web.loss = outcome.loss;
    }
    const bench::Spread spread = bench::spreadOf(web.times);
    out << "Method 1 (web) into Chromium, " << web.runs() << " runs: " << spread.median << " ms ("
        << spread.low << "-" << spread.high << "), exact " << web.exact << "/" << web.runs();
    if (!web.loss.isEmpty())
        out << "; first loss " << web.loss;
    out << "\n";
    return 0;
}
