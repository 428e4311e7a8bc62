/*
 * Runs the reading commands of the program on generated pages and checks exit codes, JSON or text
 * output, and what is left in the data folder. Each page is drawn from a kind and a seed, and its
 * true document number is kept to compare with the result. Tests that need stored state run
 * several commands on the same data folder, so later runs see the settings, archive and register
 * of earlier ones. The rest cover refusals: a failed check digit, no scanner, unusable pictures
 * and wrong arguments.
 */
#include "fields/FieldCatalogue.h"
#include "support/CliRun.h"
#include "support/QtPrinters.h"
#include "testkit/GeneratedPages.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vardelto;
using namespace vardelto::testkit;

namespace {

class CliRead : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
    // A folder inside the temporary one that the tests do not create, so the first command finds
    // no settings. Pages are saved beside it and never mix with the program's own files.
    QString home() const { return m_folder.filePath("home"); }
    // Draws a page with no degradation other than the turn, saves it with its truth in a .json
    // beside it and returns the picture's path. The name comes from seed and turn, for example
    // 61-180.png, so two pages in one test need a different seed or turn to avoid overwriting each
    // other.
    QString savedPage(const QString& kind, quint32 seed, int clockwise = 0) {
        const auto page =
            generatedPage(kind, seed, 300, docgen::Degradation{0, 0, 0, 0, clockwise});
        const QString path =
            m_folder.filePath(QStringLiteral("%1-%2.png").arg(seed).arg(clockwise));
        EXPECT_TRUE(docgen::saveDocument(page, path, path + ".json"));
        // Keyed by path, so a test can look up the expected number with the same string it passes
        // to the command.
        m_numbers[path] = page.truth.value("person").toObject().value("documentNumber").toString();
        return path;
    }
    QMap<QString, QString> m_numbers; // the document number of each saved page

private:
    QTemporaryDir m_folder;
};

} // namespace

// The page is turned by 180 degrees, so the values below also show that the text was read after
// the page was put upright.
TEST_F(CliRead, PrintsOneJsonObjectWithTheRecordTheWordsAndTheTimings) {
    const QString page = savedPage("PASAPORT", 61, 180);
    const CliRun run = runCli({"--home", home(), "read", "--json", page});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    QJsonParseError error;
    const QJsonObject result = QJsonDocument::fromJson(run.out, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    for (const char* key : {"KimlikAdi", "fields", "faulty", "sources", "score", "rotation",
                            "words", "plainText", "timings"})
        EXPECT_TRUE(result.contains(key)) << key;
    // This page was made with 180; the page made with 90 in the next test gives 1. The value is
    // therefore not a count of quarter turns.
    EXPECT_EQ(result.value("rotation").toInt(), 3);
    EXPECT_TRUE(result.value("plainText").toString().contains(m_numbers[page]));

    const QJsonObject fields = result.value("fields").toObject();
    // The same size together with each catalogue name being present means that no extra field is
    // printed.
    EXPECT_EQ(fields.size(), fieldCatalogue().size());
    for (const FieldInfo& field : fieldCatalogue())
        EXPECT_TRUE(fields.contains(field.name)) << field.name.toStdString();

    // The zone read right: its fields come from it and none is faulty.
    EXPECT_EQ(fields.value("EDIT_PASS_NO").toString(), m_numbers[page]);
    EXPECT_EQ(result.value("faulty").toArray(), QJsonArray());
    const QJsonObject sources = result.value("sources").toObject();
    for (const char* field :
         {"EDIT_PASS_NO", "EDIT_SOYADI", "EDIT_DOGUMTARIHI", "EDIT_PASS_EXPIRE"})
        EXPECT_EQ(sources.value(field).toString(), "zone") << field;
    EXPECT_FALSE(sources.contains("EDIT_CITARIHI")) << "the stay's dates are not read";

    const QJsonArray words = result.value("words").toArray();
    // Must stop the test when it fails, as the first word is taken below.
    ASSERT_GT(words.size(), 10);
    for (const char* key : {"text", "x1", "y1", "x2", "y2"})
        EXPECT_TRUE(words.first().toObject().contains(key)) << key;
    const QJsonObject timings = result.value("timings").toObject();
    EXPECT_GT(timings.value("engineLoad").toDouble(), 0);
    EXPECT_GT(timings.value("ocr").toDouble(), 0);
    // The total includes the text recognition, so it can never be the smaller of the two.
    EXPECT_GE(timings.value("total").toDouble(), timings.value("ocr").toDouble());

    // The first run wrote the settings it used into the data folder.
    QFile settings(home() + "/Vardelto.Ini");
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(settings.readAll());
    EXPECT_TRUE(written.contains("VarsayilanDil=Turkish"));
    EXPECT_TRUE(written.contains("Tessdata Path="));
}

// The two pages are of different kinds and turned differently, so a value in the result can be
// traced to the page it came from.
TEST_F(CliRead, AFrontAndABackGiveOneRecordAndEachPagesValues) {
    const QString front = savedPage("HOLLANDA", 62);
    const QString back = savedPage("BELCIKA KIMLIK", 63, 90);
    const CliRun run = runCli({"--home", home(), "read", "--json", front, back});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject result = QJsonDocument::fromJson(run.out).object();
    const QJsonArray pages = result.value("pages").toArray();
    // Both entries are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].toObject().value("file").toString(), front);
    EXPECT_EQ(pages[1].toObject().value("rotation").toInt(), 1);
    EXPECT_EQ(result.value("rotation").toInt(), 1); // the last page's own values on top
    EXPECT_GT(pages[1].toObject().value("timings").toObject().value("engineLoad").toDouble(), -1);
    // Both pages are read in one process: loading counts for the first page and the second reports
    // 0.
    EXPECT_EQ(pages[1].toObject().value("timings").toObject().value("engineLoad").toDouble(), 0)
        << "the engine is loaded once and kept";
}

// Two separate runs: a back page given alone through --back, which must still find its kind and
// fill a field, and then a page of no known kind.
TEST_F(CliRead, RunsTheWholeDecisionAndReadsABackPageOnItsOwn) {
    const QString back = savedPage("TC Nüfus Cüzdanı-Arka Yüz", 65);
    CliRun run = runCli({"--home", home(), "read", "--json", "--back", back});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QJsonObject result = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(result.value("KimlikAdi").toString(), "TC Nüfus Cüzdanı-Arka Yüz");
    EXPECT_GT(result.value("score").toDouble(), 0.65);
    EXPECT_FALSE(result.value("fields").toObject().value("EDIT_NKO_IL").toString().isEmpty());

    // A page of no known kind: nobody is asked, nothing is read, the command still succeeds.
    // (It carries words: a page without any is not read at all, see below.)
    const QString blank = home() + "-bos.png";
    // A shop receipt: readable words, but nothing that belongs to an identity document.
    QImage white(800, 500, QImage::Format_RGB32);
    white.fill(Qt::white);
    {
        // The block ends the painter before the image is saved; an image should not be saved while
        // a painter is still active on it.
        QPainter painter(&white);
        QFont font = painter.font();
        font.setPixelSize(40);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(40, 40, 720, 420), Qt::AlignLeft | Qt::TextWordWrap,
                         "MARKET FISI\nTOPLAM 125 TL\nTESEKKUR EDERIZ");
    }
    ASSERT_TRUE(white.save(blank));
    run = runCli({"--home", home(), "read", "--json", blank});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    result = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(result.value("KimlikAdi").toString(), "");
    // The request to choose a kind must not appear either, as a command has nobody to answer it.
    EXPECT_FALSE(run.err.contains("Lütfen okunacak kimliği")) << run.err.toStdString();
}

TEST_F(CliRead, SaveKeepsThePageInTheArchiveAndTheRecordInTheRegister) {
    const QString page = savedPage("HOLLANDA", 65);
    // The same page is first read without --save, so that whatever appears later can only come
    // from the second run.
    const CliRun plain = runCli({"--home", home(), "read", "--json", page});
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    // Passes when the archive folder does not exist and also when it exists without a .jpg in it.
    EXPECT_FALSE(QDir(home() + "/Archive").exists() &&
                 !QDir(home() + "/Archive").entryList({"*.jpg"}, QDir::Files).isEmpty())
        << "a reading without --save keeps nothing";

    const CliRun saved = runCli({"--home", home(), "read", "--json", "--save", page});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    const QJsonObject fields =
        QJsonDocument::fromJson(saved.out).object().value("fields").toObject();
    // The first number in a new register: the plain reading before it used none up.
    EXPECT_EQ(fields.value("EDIT_KIMLIKID").toString(), "1");
    const QString archived = fields.value("EDIT_ONYUZ").toString();
    EXPECT_TRUE(QFileInfo(archived).isFile()) << archived.toStdString();

    const CliRun listed = runCli({"--home", home(), "list", "--json"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(listed.out).array();
    // One row after two readings, so only the one with --save was recorded.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toObject().value("PASS_NO").toString(), m_numbers[page]);
    // The printed record and the register must name the same archived file, whose existence was
    // checked above.
    EXPECT_EQ(rows[0].toObject().value("ONYUZ").toString(), archived);
}

// With --save a record whose number's check digit fails is not saved: nobody is there to say
// yes. The record is printed, stderr says why, the exit code is 3 and nothing is kept; with the
// question turned off it is saved.
TEST_F(CliRead, SaveKeepsNoRecordWithAFaultyValueWhileTheQuestionIsOn) {
    // The number is spoilt in the zone's text before the page is drawn, so the reader sees a clear
    // print of a wrong number and not a badly printed one.
    const docgen::GeneratedDocument generated = generatedPage("PASAPORT", 66);
    QStringList zone = generated.mrzLines;
    qsizetype digit = 0;
    // In a passport the second zone line starts with the nine characters of the document number,
    // followed by its check digit. The first digit among the nine is looked for, as letters and
    // fillers may stand there too.
    while (digit < 9 && !zone[1][digit].isDigit())
        ++digit;
    ASSERT_LT(digit, 9);
    // The new digit always differs: 4 becomes 7 and any other becomes 4. The check digit uses
    // weights 7, 3, 1 and a remainder by 10, so one changed digit always shows. In the second
    // place, 4 to 7 adds 3 x 3 = 9 to the sum, which moves the remainder.
    zone[1][digit] = zone[1][digit] == u'4' ? u'7' : u'4';
    const QString page = home() + "-misread.png";
    ASSERT_TRUE(pageWithZone("PASAPORT", zone).image.save(page));

    const CliRun refused = runCli({"--home", home(), "read", "--json", "--save", page});
    ASSERT_EQ(refused.exitCode, 3) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("Yine de kaydedilsin mi? [Hayır]"))
        << refused.err.toStdString();
    const QJsonObject result = QJsonDocument::fromJson(refused.out).object();
    // Exactly one faulty field: the change must not cast doubt on the other values of the zone.
    EXPECT_EQ(result.value("faulty").toArray(), QJsonArray{"EDIT_PASS_NO"});
    EXPECT_EQ(result.value("sources").toObject().value("EDIT_PASS_NO").toString(), "zone-failed");
    EXPECT_TRUE(result.value("status").toString().contains("Kayıt yapılmadı"));
    // The record is still printed, but without a number, since the register gave it none.
    EXPECT_TRUE(result.value("fields").toObject().value("EDIT_KIMLIKID").toString().isEmpty());
    EXPECT_TRUE(!QDir(home() + "/Archive").exists() ||
                QDir(home() + "/Archive").entryList({"*.jpg"}, QDir::Files).isEmpty());
    // Asks the register through a new run, so the refusal is checked in what was stored and not
    // only in what was printed.
    const CliRun none = runCli({"--home", home(), "list", "--json"});
    EXPECT_EQ(QJsonDocument::fromJson(none.out).array().size(), 0) << none.out.toStdString();

    // The first run wrote the question's key with its default; the hotel turns it off.
    QFile ini(home() + "/Vardelto.Ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    QByteArray text = ini.readAll();
    ini.close();
    const QByteArray on = "Hatali Alanli Kaydi Kaydetmeden Once Sor=1";
    // replace() does nothing when the text is absent; without this check a renamed key would only
    // show later, as a refused save.
    ASSERT_TRUE(text.contains(on));
    text.replace(on, "Hatali Alanli Kaydi Kaydetmeden Once Sor=0");
    // Opened again with Truncate so that the changed text replaces the whole file.
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(text);
    ini.close();
    const CliRun saved = runCli({"--home", home(), "read", "--json", "--save", page});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    const CliRun listed = runCli({"--home", home(), "list", "--json"});
    const QJsonArray rows = QJsonDocument::fromJson(listed.out).array();
    ASSERT_EQ(rows.size(), 1);
    // Saving without the question does not hide the doubt: the register's row still names the
    // faulty field.
    EXPECT_EQ(rows[0].toObject().value("faulty").toArray(), QJsonArray{"EDIT_PASS_NO"});
}

// With --json as well, a failure prints nothing on standard output: the reason goes to standard
// error and the exit code tells a script.
TEST_F(CliRead, ScanWithoutAScannerSaysSoAndFails) {
    const CliRun run = runCli({"--home", home(), "scan", "--json"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("Lütfen Önce Tarayıcıyı Seçiniz")) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
}

// Without --json the same reading comes out as headed sections. The document number among the
// parts shows that the values are printed and not only the headings.
TEST_F(CliRead, PrintsTextForAPerson) {
    const QString page = savedPage("PASAPORT", 64);
    const CliRun run = runCli({"--home", home(), "read", page});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString out = QString::fromUtf8(run.out);
    for (const QString& part :
         {QString("--- Plain Text ---"), QString("--- Kelimeler ---"), QString("--- Kayıt ---"),
          QString("###############"), m_numbers[page]})
        EXPECT_TRUE(out.contains(part)) << part.toStdString();
}

// Each case runs one command and expects its exit code, a message on standard error and an empty
// standard output. The two pictures with nothing to read are passed with --save, so the last check
// can show that the archive stayed empty.
TEST_F(CliRead, BadInputGivesAClearMessageAndAFailingExit) {
    // The name promises a picture but the content is text, so the file is found and fails only
    // when it is decoded.
    QFile notAPicture(home() + "-metin.png");
    ASSERT_TRUE(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("resim değil");
    notAPicture.close();

    // Pictures with nothing on them to read: a single pixel, and a plain page cut off half way.
    const QString dot = home() + "nokta.png";
    QImage pixel(1, 1, QImage::Format_RGB888);
    pixel.fill(Qt::white);
    ASSERT_TRUE(pixel.save(dot));
    QImage plain(800, 600, QImage::Format_RGB888);
    plain.fill(Qt::white);
    // Encoded in memory first so that the file can be written with only its first half: it starts
    // as a proper JPEG and breaks off in the middle.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(plain.save(&buffer, "JPEG"));
    QFile cut(home() + "kesik.jpg");
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(jpeg.left(jpeg.size() / 2));
    cut.close();

    struct Case {
        QStringList arguments;
        int exitCode;
        QString message;
    };
    // Exit code 1 is for a well-formed command whose picture is missing, unreadable or without
    // text; 2 is for a wrong command line, such as an unknown command or option, or the wrong
    // number of pictures. The files named with 2 need not exist, because the arguments are refused
    // first.
    const Case cases[] = {
        {{"--home", home(), "read", "--save", dot}, 1, "Sayfada okunabilir yazı bulunamadı"},
        {{"--home", home(), "read", "--save", cut.fileName()}, 1, "kesik.jpg"},
        {{"--home", home(), "read", "/yok/boyle/bir/dosya.png"}, 1, "Resim dosyası bulunamadı"},
        {{"--home", home(), "read", notAPicture.fileName()}, 1, "Resim dosyası okunamadı"},
        {{"--home", home(), "read"}, 2, "read bir veya iki resim dosyası bekler."},
        {{"--home", home(), "oku", "x.png"}, 2, "Bilinmeyen komut: oku"},
        {{"--home", home(), "read", "--yok", "x.png"}, 2, "Bilinmeyen seçenek: --yok"},
        {{"--home"}, 2, "--home için klasör verilmedi."},
        {{"--home", home(), "read", "--back", "a.png", "b.png"},
         2,
         "--back tek bir resim dosyası bekler."},
    };
    for (const Case& c : cases) {
        const CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // Nothing of the unreadable pictures was kept.
    EXPECT_FALSE(QDir(home() + "/Archive").exists() &&
                 !QDir(home() + "/Archive").entryList(QDir::Files).isEmpty());
}
