#include "records/register/RegisterTestSupport.h"

#include "fields/ShortDateFormat.h"
#include "records/register/RecordKeeping.h"
#include "records/register/RegisterSchema.h"
#include "records/reports/RegisterReports.h"
#include "records/reports/ReportForms.h"
#include "records/reports/ReportRendering.h"
#include "records/reports/XlsxExport.h"
#include "support/ReportFiles.h"

#include <QDir>
#include <QFile>
#include <QTextDocument>

namespace vardelto::test {

using namespace Qt::StringLiterals;

namespace {

// Archived images by path: "bad" paths cannot be read, the others are width × 100 pixels where
// the width is the number in the path.
class SizedArchive final : public ArchiveImages {
public:
    QImage loadImage(const QString& path) override {
        if (path.contains(u"bad"_s))
            throw VardeltoError(u"okunamadı"_s);
        QImage image(QFileInfo(path).baseName().toInt(), 100, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        return image;
    }
    void Kopyadiryaz(QImage&) override {}
};

// Widths and heights of the images a PDF holds.
QStringList pdfImageSizes(const QString& path) {
    QStringList sizes;
    const QStringList lines = toolOutput(u"pdfimages"_s, {u"-list"_s, path}).split(u'\n');
    for (const QString& line : lines.mid(2)) {
        const QStringList parts = line.simplified().split(u' ');
        if (parts.size() > 4)
            sizes << parts[3] + u'x' + parts[4];
    }
    return sizes;
}

} // namespace

class ReportsTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        if (IsSkipped())
            return;
        createKimlikTable(reg->db());
        addMissingColumns(reg->db(), reg->dialogs, kKimlikTable);
    }
    RegisterTable& table() {
        RegisterTable& t = reg->module->TKIMLIK();
        t.close();
        t.open();
        return t;
    }
    QString file(const QString& name) { return reg->folder.filePath(name); }
    QString pdfOf(const QString& html, const ReportValues& values) {
        const QString path = file(u"out.pdf"_s);
        writeReportPdf(*reportDocument(html, values), path);
        return pdfText(path);
    }
    const DataFolder& home() { return reg->app->home; }
};

TEST_P(ReportsTest, TheCardPrintsTheRowsValuesAndImagesWithNamesAsText) {
    const QDateTime born(QDate(1981, 9, 5), QTime(0, 0));
    QImage front(400, 250, QImage::Format_RGB32);
    front.fill(Qt::red);
    QImage back(300, 200, QImage::Format_RGB32);
    back.fill(Qt::green);
    ASSERT_TRUE(front.save(file(u"front.png"_s)));
    ASSERT_TRUE(back.save(file(u"back.png"_s)));
    reg->insert({{"ADI", u"Ayşe <b>&\"x\""_s},
                 {"SOYADI", u"YILMAZ"_s},
                 {"BELGETIPI", u"NUFUS CUZDANI"_s},
                 {"TCNO", u"12345678901"_s},
                 {"DOGUMTARIHI", born},
                 {"NKO_ILCE", u"KADIKÖY"_s},
                 {"ONYUZ", file(u"front.png"_s)},
                 {"ARKAYUZ", file(u"back.png"_s)}});

    EXPECT_TRUE(ensureReportForm(home(), ReportForm::RegCard));
    EXPECT_EQ(reportFormPath(home(), ReportForm::RegCard), home().path(u"Forms/RegCard.html"_s));
    const QString layout = readReportForm(home(), ReportForm::RegCard);
    EXPECT_EQ(layout, builtInReportForm(ReportForm::RegCard));

    const QString path = file(u"card.pdf"_s);
    writeReportPdf(*reportDocument(layout, registrationCardValues(table(), nullptr)), path);
    const QString text = pdfText(path);
    for (const QString& expected :
         {u"Ayşe <b>&\"x\" YILMAZ - NUFUS CUZDANI"_s, u"12345678901"_s, u"KADIKÖY"_s, u"TC No"_s,
          shortDateText(born.date(), systemShortDateFormat())})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n"
                                             << text.toStdString();
    EXPECT_EQ(pdfImageSizes(path), (QStringList{u"400x250"_s, u"300x200"_s}));
}

TEST_P(ReportsTest, ArchivedImagesLoadThroughTheArchiveAndAnUnreadableOnePrintsBlank) {
    reg->insert(
        {{"ADI", u"ANNA"_s}, {"ONYUZ", u"/archive/420.jpg"_s}, {"ARKAYUZ", u"/archive/bad.jpg"_s}});
    SizedArchive archive;
    const ReportValues values = registrationCardValues(table(), &archive);
    EXPECT_EQ(values.images.value(u"ONYUZ"_s).size(), QSize(420, 100));
    EXPECT_TRUE(values.images.value(u"ARKAYUZ"_s).isNull());
    const QString path = file(u"card.pdf"_s);
    writeReportPdf(*reportDocument(builtInReportForm(ReportForm::RegCard), values), path);
    EXPECT_TRUE(pdfText(path).contains(u"ANNA"_s));
    EXPECT_TRUE(pdfImageSizes(path).contains(u"420x100"_s));
}

TEST_P(ReportsTest, AnEditedTemplateIsKeptAndPrinted) {
    const QString path = reportFormPath(home(), ReportForm::RegList);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile edited(path);
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write("<p>Konuklar</p>{{#ROWS}}<p>* {{SOYADI}}</p>{{/ROWS}}");
    edited.close();
    reg->insert({{"SOYADI", u"YILMAZ"_s}});

    EXPECT_FALSE(ensureReportForm(home(), ReportForm::RegList));
    const QString text =
        pdfOf(readReportForm(home(), ReportForm::RegList), registerListValues(table()));
    EXPECT_TRUE(text.contains(u"Konuklar"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"* YILMAZ"_s));
}

TEST_P(ReportsTest, TheListPrintsTheListedRowsInTheirOrder) {
    reg->insert({{"SERI", u"A01"_s},
                 {"TCNO", u"11111111110"_s},
                 {"SOYADI", u"KAYA"_s},
                 {"ADI", u"ALİ"_s},
                 {"BABAADI", u"VELİ"_s},
                 {"ANAADI", u"AYŞE"_s},
                 {"DOGUMYERI", u"İZMİR"_s}});
    reg->insert({{"SERI", u"B02"_s}, {"SOYADI", u"O'NEIL & <SONS>"_s}, {"ADI", u"ANNA"_s}});
    EXPECT_TRUE(ensureReportForm(home(), ReportForm::RegList));
    const QString text =
        pdfOf(readReportForm(home(), ReportForm::RegList), registerListValues(table()));
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3) << text.toStdString();
    EXPECT_EQ(lines[0].simplified(), u"Seri TC No Soyadı Adı Baba Adı Ana Adı Doğum Yeri"_s);
    EXPECT_EQ(lines[1].simplified(), u"A01 11111111110 KAYA ALİ VELİ AYŞE İZMİR"_s);
    EXPECT_EQ(lines[2].simplified(), u"B02 O'NEIL & <SONS> ANNA"_s);
}

TEST_P(ReportsTest, ThePrintingUserGoesIntoTheRow) {
    const int id = reg->insert({{"ADI", u"ANNA"_s}});
    RegisterTable& t = table();
    noteCardPrinter(t, QString());
    EXPECT_TRUE(reg->stored(id, "YAZDIRAN").isNull());
    noteCardPrinter(t, u"RESEPSIYON-GECE-VARDIYASI-1"_s);
    EXPECT_EQ(reg->stored(id, "YAZDIRAN").toString(), u"RESEPSIYON-GECE-VARD"_s);
    EXPECT_EQ(t.value(u"YAZDIRAN").toString(), u"RESEPSIYON-GECE-VARD"_s);
}

TEST_P(ReportsTest, TheWorkbookHoldsTheTextsInTheirCells) {
    const QString path = file(u"liste.xlsx"_s);
    writeXlsx(path, {u"Adı"_s, u"TC No"_s}, {{u"A<&\"'"_s, u"1"_s}, {u"ŞÜĞ"_s, QString()}});
    const QMap<QString, QString> cells = xlsxCells(path);
    EXPECT_EQ(cells.value(u"A1"_s), u"Adı"_s);
    EXPECT_EQ(cells.value(u"B1"_s), u"TC No"_s);
    EXPECT_EQ(cells.value(u"A2"_s), u"A<&\"'"_s);
    EXPECT_EQ(cells.value(u"B2"_s), u"1"_s);
    EXPECT_EQ(cells.value(u"A3"_s), u"ŞÜĞ"_s);

    // Written again, the file is the new workbook.
    writeXlsx(path, {u"Soyadı"_s}, {});
    EXPECT_EQ(xlsxCells(path), (QMap<QString, QString>{{u"A1"_s, u"Soyadı"_s}}));
}

TEST_P(ReportsTest, AWorkbookThatCannotBeWrittenLeavesNothingBehind) {
    const QString missingFolder = file(u"yok/liste.xlsx"_s);
    const QString aFolder = file(u"klasor"_s);
    ASSERT_TRUE(QDir().mkpath(aFolder + u"/icerik"_s));
    for (const QString& path : {missingFolder, aFolder}) {
        try {
            writeXlsx(path, {u"Adı"_s}, {{u"ANNA"_s}});
            ADD_FAILURE() << "written: " << path.toStdString();
        } catch (const VardeltoError& error) {
            EXPECT_TRUE(error.text().startsWith(u"Excel dosyası yazılamadı : "_s + path))
                << error.text().toStdString();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(missingFolder));
    EXPECT_TRUE(QFileInfo(aFolder + u"/icerik"_s).isDir());
    EXPECT_EQ(QDir(reg->folder.path()).entryList({u"*.tmp"_s}), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Backends, ReportsTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL), backendName);

} // namespace vardelto::test
