// Public specimen images of real passports, cards and visas read through the program's own
// pipeline: what must hold on them, whatever the reader's accuracy of the day.
#include "app/DataModuleCreate.h"
#include "app/ReadingPipeline.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "fields/DocumentKindNames.h"
#include "recognition/RecognitionPass.h"
#include "recognition/zone/ZoneText.h"
#include "support/Environment.h"
#include "support/QtPrinters.h"
#include "support/RecordingDialogs.h"
#include "support/TestPaths.h"
#include "testkit/GeneratedPages.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QDate>
#include <QMap>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

using namespace vardelto;

namespace {

const QString kFolder = test::sharedFixturesFolder() + QStringLiteral("/real-documents");

struct RealPage {
    QString file;
    QString format; // TD1, TD2, TD3, MRVA, MRVB or none
    QStringList lines;
    bool certain = false;
    QString kind; // what the pass decided, empty for nothing
    bool zoneLineRead = false;
    bool everyLineExact = false;
    QMap<QString, QString> fields; // the record's zone fields after the pass
    QStringList faults;            // those of them marked faulty
    int rotation = RT_NoRotation;
};

const char* const kZoneFields[] = {"EDIT_ADI",         "EDIT_SOYADI",      "EDIT_PASS_NO",
                                   "EDIT_PASS_UYRUK",  "EDIT_DOGUMTARIHI", "EDIT_PASS_CINSIYET",
                                   "EDIT_PASS_EXPIRE", "EDIT_BELGETIPI"};

bool wordsHold(const WordList& words, const QString& line) {
    return std::any_of(words.begin(), words.end(), [&](const SWord& w) { return w.text == line; });
}

// The fields a zone's lines give by the ICAO layouts, worked out here from the lines as printed
// (not by the program's readers): the names split at the first "<<", the fillers blanks, the
// dates as DD.MM.YYYY with a birth year past this year's last two digits in the 1900s.
struct IcaoRecord {
    QString kind, documentType, nameZone, number, nationality, birth, sex, expiry;
};

QString withoutFillers(QString text) {
    return text.remove(u'<');
}

QString birthDate(const QString& yymmdd) {
    const int year = yymmdd.left(2).toInt();
    const QString century = year > Clock::today().year() % 100 ? "19" : "20";
    return yymmdd.mid(4, 2) + u'.' + yymmdd.mid(2, 2) + u'.' + century + yymmdd.left(2);
}

QString expiryDate(const QString& yymmdd) {
    return yymmdd.mid(4, 2) + u'.' + yymmdd.mid(2, 2) + u'.' + "20" + yymmdd.left(2);
}

// Passports, visas and cards of no file-defined kind; nothing for the others.
std::optional<IcaoRecord> icaoRecordOf(const RealPage& page) {
    const QStringList& l = page.lines;
    IcaoRecord r;
    const bool visa = page.format == u"MRVA" || page.format == u"MRVB";
    if (visa || page.format == u"TD3") {
        r.kind = visa ? "VIZE" : "PASAPORT";
        r.documentType = r.kind;
    }
    if (!r.kind.isEmpty() || page.format == u"TD2") {
        r.nameZone = l[0].mid(5);
        r.number = withoutFillers(l[1].mid(0, 9));
        r.nationality = withoutFillers(l[1].mid(10, 3));
        r.birth = l[1].mid(13, 6);
        r.sex = l[1].mid(20, 1);
        r.expiry = l[1].mid(21, 6);
    } else if (page.format == u"TD1") {
        r.nameZone = l[2];
        r.number = withoutFillers(l[0].mid(5, 9));
        if (l[0][14] == u'<') // a longer number runs on into the optional data
            r.number += withoutFillers(l[0].mid(15)).chopped(1);
        r.nationality = withoutFillers(l[1].mid(15, 3));
        r.birth = l[1].mid(0, 6);
        r.sex = l[1].mid(7, 1);
        r.expiry = l[1].mid(8, 6);
    } else {
        return std::nullopt;
    }
    // A number printed where the nationality stands names no state: the field stays empty.
    if (std::any_of(r.nationality.begin(), r.nationality.end(),
                    [](QChar c) { return c.isDigit(); }))
        r.nationality.clear();
    if (r.kind.isEmpty()) {
        r.kind = "MRZ KIMLIK";
        r.documentType = "KIMLIK KARTI";
        if (r.nationality == u"D")
            r.nationality = "DEU";
    }
    r.birth = birthDate(r.birth);
    r.expiry = expiryDate(r.expiry);
    r.sex = r.sex == u"<" ? QString() : r.sex;
    return r;
}

QMap<QString, QString> fieldsOf(const IcaoRecord& r) {
    const qsizetype split = r.nameZone.indexOf(QLatin1String("<<"));
    const QString surname = QString(r.nameZone.left(split)).replace(u'<', u' ');
    const QString name = QString(r.nameZone.mid(split + 2)).replace(u'<', u' ').trimmed();
    return {{"EDIT_ADI", name},
            {"EDIT_SOYADI", surname},
            {"EDIT_PASS_NO", r.number},
            {"EDIT_PASS_UYRUK", r.nationality},
            {"EDIT_DOGUMTARIHI", r.birth},
            {"EDIT_PASS_CINSIYET", r.sex},
            {"EDIT_PASS_EXPIRE", r.expiry},
            {"EDIT_BELGETIPI", r.documentType}};
}

class RealDocuments : public ::testing::Test {
protected:
    // Every image is read once for all the checks.
    static void SetUpTestSuite() {
        QFile truth(kFolder + QStringLiteral("/truth.json"));
        if (!truth.open(QIODevice::ReadOnly))
            return;
        QTemporaryDir folder;
        RecordingDialogs dialogs;
        NullStatusSink status;
        AppContext app(DataFolder(folder.path()), dialogs, status);
        DataModuleCreate(app, nullptr);
        ShownRecord record;
        ReadingPipeline pipeline(app, record,
                                 PipelineParts{nullptr, nullptr, &testkit::sharedEngine(), true});
        RecognitionPass& pass = pipeline.pass();
        s_pages = std::make_unique<std::vector<RealPage>>();
        for (const QJsonValue& entry : QJsonDocument::fromJson(truth.readAll()).array()) {
            const QJsonObject image = entry.toObject();
            RealPage page;
            page.file = image.value("file").toString();
            page.format = image.value("format").toString();
            for (const QJsonValue& line : image.value("lines").toArray())
                page.lines << line.toString();
            page.certain = image.value("certain").toBool();
            record.EkraniBosalt();
            const PageReading reading = pass.readFile(kFolder + u'/' + page.file, OcrOptions{true});
            page.kind = reading.KimlikAdi;
            page.zoneLineRead = holdsZoneLine(reading.words);
            page.everyLineExact =
                !page.lines.isEmpty() &&
                std::all_of(page.lines.begin(), page.lines.end(),
                            [&](const QString& line) { return wordsHold(reading.words, line); });
            for (const char* field : kZoneFields) {
                page.fields[field] = record.fields().text(QString::fromLatin1(field));
                if (record.fields().hasReadFault(QString::fromLatin1(field)))
                    page.faults << QString::fromLatin1(field);
            }
            page.rotation = reading.rotation;
            s_pages->push_back(page);
        }
    }
    static void TearDownTestSuite() { s_pages.reset(); }

    void SetUp() override {
        if (!s_pages)
            MISSING_ENVIRONMENT() << "no specimen images at " << kFolder.toStdString();
        ASSERT_GT(s_pages->size(), 30u);
    }

    static std::unique_ptr<std::vector<RealPage>> s_pages;
};

std::unique_ptr<std::vector<RealPage>> RealDocuments::s_pages;

} // namespace

TEST_F(RealDocuments, APageWithoutAZoneGivesNoZoneAndNoKind) {
    int pages = 0;
    for (const RealPage& page : *s_pages) {
        if (page.format != u"none")
            continue;
        ++pages;
        EXPECT_FALSE(page.zoneLineRead) << page.file.toStdString();
        EXPECT_TRUE(page.kind.isEmpty())
            << page.file.toStdString() << ": " << page.kind.toStdString();
    }
    EXPECT_GE(pages, 1);
}

// Every certain specimen has every zone line read exactly, tiny blurred print among them (the
// name lines of 27_pass-gbr, 272 pixels wide, and 43_pass-fra, whose G and E the templates
// alone take for a Q and an F) and a card printing digits where its nationality stands.
TEST_F(RealDocuments, EveryCertainZoneIsReadExactly) {
    int certain = 0;
    int exact = 0;
    for (const RealPage& page : *s_pages) {
        if (!page.certain || page.format == u"none")
            continue;
        ++certain;
        EXPECT_TRUE(page.everyLineExact) << page.file.toStdString();
        exact += page.everyLineExact ? 1 : 0;
    }
    EXPECT_GE(certain, 30);
    EXPECT_EQ(exact, certain);
}

// Whenever the zone is read right, the record must be too: the kind of the zone's layout and
// every field at its place in the layout (cards of a kind the definitions file names are read by
// that file's positions and left out here).
TEST_F(RealDocuments, AZoneReadRightGivesItsKindAndFields) {
    int checked = 0;
    for (const RealPage& page : *s_pages) {
        if (!page.everyLineExact)
            continue;
        const std::optional<IcaoRecord> expected = icaoRecordOf(page);
        ASSERT_TRUE(expected) << page.file.toStdString();
        const bool card = page.format == u"TD1" || page.format == u"TD2";
        if (card && page.kind != expected->kind) {
            // A card of a file-defined kind: a card kind it must be all the same.
            const QStringList otherKinds = {"", kPasaport, "VIZE", kKimlikOnYuz, kKimlikArkaYuz};
            EXPECT_FALSE(otherKinds.contains(page.kind))
                << page.file.toStdString() << ": " << page.kind.toStdString();
            continue;
        }
        ++checked;
        EXPECT_EQ(page.kind, expected->kind) << page.file.toStdString();
        const QMap<QString, QString> fields = fieldsOf(*expected);
        for (auto it = fields.begin(); it != fields.end(); ++it)
            EXPECT_EQ(page.fields.value(it.key()), it.value())
                << page.file.toStdString() << " " << it.key().toStdString();
    }
    EXPECT_GT(checked, 0);
}

// Specimens whose printed check digits fail are read by their zone's layout all the same, the
// fields of the failing checks marked faulty, the others not; the card printed in a monospaced
// face other than OCR-B among them. The Spanish card's name line prints an Ñ, which no zone
// reader gives back: its names are left out.
TEST_F(RealDocuments, ASpecimenWhosePrintedChecksFailIsReadWithThoseFieldsFaulty) {
    const struct {
        const char* file;
        QStringList faults;
    } cases[] = {
        {"0_id-esp.png", {"EDIT_PASS_NO", "EDIT_DOGUMTARIHI"}},
        {"33_id-usa.jpg", {"EDIT_PASS_NO"}},
        // Only its composite fails, with every field's own check holding: the optional data is
        // to blame, none of these fields.
        {"77_card-cmw.png", {}},
    };
    for (const auto& c : cases) {
        const auto page = std::find_if(s_pages->begin(), s_pages->end(),
                                       [&](const RealPage& p) { return p.file == c.file; });
        ASSERT_NE(page, s_pages->end()) << c.file;
        const std::optional<IcaoRecord> expected = icaoRecordOf(*page);
        ASSERT_TRUE(expected) << c.file;
        EXPECT_EQ(page->kind, expected->kind) << c.file;
        EXPECT_EQ(page->faults, c.faults) << c.file;
        const QMap<QString, QString> fields = fieldsOf(*expected);
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            if (!page->everyLineExact && (it.key() == "EDIT_ADI" || it.key() == "EDIT_SOYADI"))
                continue;
            EXPECT_EQ(page->fields.value(it.key()), it.value())
                << c.file << " " << it.key().toStdString();
        }
    }
}

// The Romanian card prints digits where its nationality stands, every check digit holding: the
// zone is read as printed, no state made of the digits, and the record's nationality is left
// empty and faulty for the operator.
TEST_F(RealDocuments, ACardPrintingANumberForItsNationalityIsReadAsPrinted) {
    const auto page = std::find_if(s_pages->begin(), s_pages->end(),
                                   [](const RealPage& p) { return p.file == u"100_id-rou.jpg"; });
    ASSERT_NE(page, s_pages->end());
    ASSERT_EQ(page->lines.size(), 2);
    ASSERT_EQ(page->lines[1].mid(10, 3), "132");
    EXPECT_TRUE(page->everyLineExact);
    const std::optional<IcaoRecord> expected = icaoRecordOf(*page);
    ASSERT_TRUE(expected);
    EXPECT_EQ(page->kind, "MRZ KIMLIK");
    EXPECT_EQ(page->faults, QStringList{"EDIT_PASS_UYRUK"});
    const QMap<QString, QString> fields = fieldsOf(*expected);
    EXPECT_EQ(fields.value("EDIT_PASS_UYRUK"), "");
    for (auto it = fields.begin(); it != fields.end(); ++it)
        EXPECT_EQ(page->fields.value(it.key()), it.value()) << it.key().toStdString();
}

// Every specimen stands upright as a person sees it: a page with a zone is read the way its zone
// stands and never turned.
TEST_F(RealDocuments, APageWithAZoneComesOutUpright) {
    int pages = 0;
    for (const RealPage& page : *s_pages) {
        if (page.format == u"none")
            continue;
        ++pages;
        EXPECT_EQ(page.rotation, RT_NoRotation) << page.file.toStdString();
    }
    EXPECT_GE(pages, 30);
}
