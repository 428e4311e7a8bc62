/*
 * Prints registration cards and lists to PDF and exports the list to Excel, then opens the written
 * files again to check what a reader would find. Rows go into the register first; table() then
 * reopens it, the value functions collect a ReportValues from it, and reportDocument and
 * writeReportPdf turn that and a template into a file. PDF images are read with poppler's
 * pdfimages, workbooks from their zipped XML. Each test runs once on SQLite and once on
 * PostgreSQL, on the table that SetUp creates.
 */
#include "records/register/RegisterTestSupport.h"

#include "fields/ShortDateFormat.h"
#include "records/register/RecordKeeping.h"
#include "records/register/RegisterSchema.h"
#include "records/reports/RegisterExport.h"
#include "records/reports/RegisterReports.h"
#include "records/reports/ReportForms.h"
#include "records/reports/ReportRendering.h"
#include "records/reports/XlsxExport.h"
#include "support/ReportFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>

namespace vardelto::test {

using namespace Qt::StringLiterals;

namespace {

// Archived images by path: "bad" paths cannot be read, the others are width × 100 pixels where
// the width is the number in the path.
class SizedArchive final : public ArchiveImages {
public:
    // The width comes from the file name, so /archive/420.jpg gives an image of 420x100 that can
    // be recognised by its size in the PDF. The exception stands in for an archive file that
    // cannot be read.
    QImage loadImage(const QString& path) override {
        if (path.contains(u"bad"_s))
            throw VardeltoError(u"okunamadı"_s);
        QImage image(QFileInfo(path).baseName().toInt(), 100, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        return image;
    }
    // Leaves the image as it is, so the size seen in the PDF is the one loadImage gave.
    void Kopyadiryaz(QImage&) override {}
};

// One image line of the pdfimages listing. The pixel size is kept as text so that it compares
// directly with literals such as 400x250.
struct PdfImage {
    int page;
    QString size;   // pixels, "width" x "height"
    double widthCm; // as printed
};

// The images a PDF holds, as poppler lists them.
QList<PdfImage> pdfImages(const QString& path) {
    QList<PdfImage> images;
    // The listing opens with a line of column titles and a line of dashes, hence mid(2) below.
    const QStringList lines = toolOutput(u"pdfimages"_s, {u"-list"_s, path}).split(u'\n');
    for (const QString& line : lines.mid(2)) {
        const QStringList parts = line.simplified().split(u' ');
        // Thirteen columns are needed because x-ppi is read at index 12; the check also drops the
        // empty string after the last line break. Pixels divided by pixels per inch give inches,
        // times 2.54 centimetres: 1000 pixels at 317.5 ppi print 8 cm wide.
        if (parts.size() > 12)
            images.append({parts[0].toInt(), parts[3] + u'x' + parts[4],
                           parts[3].toDouble() / parts[12].toDouble() * 2.54});
    }
    return images;
}

// Widths and heights of the images a PDF holds.
QStringList pdfImageSizes(const QString& path) {
    // Keeps the order of the listing, so a test can also tell which image comes first.
    QStringList sizes;
    for (const PdfImage& image : pdfImages(path))
        sizes << image.size;
    return sizes;
}

// A cell of a workbook's first sheet as stored: its type ("s" shared text, empty for a number),
// its raw value and the number format of its style ("General" when it has none).
struct SheetCell {
    QString type;
    QString value;
    QString format;
};

// Reads cells by reference, such as D2, straight from the XML. A number format takes three steps:
// the cell's s attribute is an index into cellXfs, the entry there names a numFmtId, and that id
// leads to the format code.
QMap<QString, SheetCell> sheetCells(const QString& path) {
    const QString styles = zipEntry(path, u"xl/styles.xml"_s);
    QMap<int, QString> formatCodes;
    // The pattern expects numFmtId directly before formatCode, in the order the writer puts them.
    static const QRegularExpression numFmt(
        uR"re(<numFmt numFmtId="(\d+)" formatCode="([^"]*)")re"_s);
    for (auto it = numFmt.globalMatch(styles); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        formatCodes.insert(m.captured(1).toInt(), m.captured(2));
    }
    // The position in this list is the style number that cells refer to, so entries must be added
    // in file order and none left out.
    QList<int> xfFormats;
    // Cuts out the cellXfs block first, because cellStyleXfs holds xf elements too, and counting
    // those would shift every style number.
    const QString cellXfs = styles.section(u"<cellXfs"_s, 1).section(u"</cellXfs>"_s, 0, 0);
    static const QRegularExpression xf(uR"re(<xf numFmtId="(\d+)")re"_s);
    for (auto it = xf.globalMatch(cellXfs); it.hasNext();)
        xfFormats.append(it.next().captured(1).toInt());

    QMap<QString, SheetCell> cells;
    // The v element is optional in the pattern, so a cell without a value is still listed, with an
    // empty one.
    static const QRegularExpression cell(
        uR"re(<c r="([A-Z]+[0-9]+)"([^>]*)>(?:<v>([^<]*)</v>)?</c>)re"_s);
    static const QRegularExpression type(uR"re(t="(\w+)")re"_s);
    static const QRegularExpression style(uR"re(s="(\d+)")re"_s);
    const QString sheet = zipEntry(path, u"xl/worksheets/sheet1.xml"_s);
    for (auto it = cell.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch c = it.next();
        const QRegularExpressionMatch t = type.match(c.captured(2));
        const QRegularExpressionMatch st = style.match(c.captured(2));
        // A cell without a style gets format 0. An id that has no numFmt entry in the file also
        // ends up as General below.
        const int formatId = st.hasMatch() ? xfFormats.value(st.captured(1).toInt()) : 0;
        cells.insert(c.captured(1), {t.hasMatch() ? t.captured(1) : QString(), c.captured(3),
                                     formatCodes.value(formatId, u"General"_s)});
    }
    return cells;
}

} // namespace

// Gives each test a KIMLIK table with all its columns, on the backend of the test's parameter, and
// short ways to the table, the test folder and the text of a printed PDF.
class ReportsTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // A skip in the base SetUp leaves only that function, so without this check the lines
        // below would still run for a skipped test.
        if (IsSkipped())
            return;
        // The order matters: addMissingColumns extends a table that has to exist already.
        createKimlikTable(reg->db());
        addMissingColumns(reg->db(), reg->dialogs, kKimlikTable);
    }
    // Closes and reopens the module's own table so that rows inserted before the call are seen.
    // Call it after the inserts; the reference stays with the module and points to the same table
    // on every call.
    RegisterTable& table() {
        RegisterTable& t = reg->module->TKIMLIK();
        t.close();
        t.open();
        return t;
    }
    QString file(const QString& name) { return reg->folder.filePath(name); }
    // Prints to out.pdf in the test folder and returns only the text. The name is fixed, so a test
    // that needs the file itself or two PDFs at once has to write its own.
    QString pdfOf(const QString& html, const ReportValues& values) {
        const QString path = file(u"out.pdf"_s);
        writeReportPdf(*reportDocument(html, values), path);
        return pdfText(path);
    }
    const DataFolder& home() { return reg->app->home; }
};

// Follows a card from the row to the PDF with the built-in form. The name holds markup characters
// that must come out as typed, not as bold text.
TEST_P(ReportsTest, TheCardPrintsTheRowsValuesAndImagesWithNamesAsText) {
    const QDateTime born(QDate(1981, 9, 5), QTime(0, 0));
    // The two images differ in size, so the check at the end can tell front from back and see
    // their order.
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

    // True means that the form was not there and has been written; the file read afterwards has to
    // equal the built-in form.
    EXPECT_TRUE(ensureReportForm(home(), ReportForm::RegCard));
    EXPECT_EQ(reportFormPath(home(), ReportForm::RegCard), home().path(u"Forms/RegCard.html"_s));
    const QString layout = readReportForm(home(), ReportForm::RegCard);
    EXPECT_EQ(layout, builtInReportForm(ReportForm::RegCard));

    const QString path = file(u"card.pdf"_s);
    // Without an archive the image paths in the row are loaded as ordinary files.
    writeReportPdf(*reportDocument(layout, registrationCardValues(table(), nullptr)), path);
    const QString text = pdfText(path);
    // The birth date is expected in the system's short format, since the card follows the
    // machine's settings and a fixed literal would fail on some of them.
    for (const QString& expected :
         {u"Ayşe <b>&\"x\" YILMAZ - NUFUS CUZDANI"_s, u"12345678901"_s, u"KADIKÖY"_s,
          u"TC Kimlik No"_s, shortDateText(born.date(), systemShortDateFormat())})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n"
                                             << text.toStdString();
    EXPECT_EQ(pdfImageSizes(path), (QStringList{u"400x250"_s, u"300x200"_s}));
}

// Checks the built-in card as a person sees it: captions in words, values present, and both images
// on a single page at a legible size.
TEST_P(ReportsTest, TheCardReadsAsTheWindowWithBothImagesOnTheFirstPage) {
    QImage front(1000, 630, QImage::Format_RGB32);
    front.fill(Qt::red);
    QImage back(1000, 630, QImage::Format_RGB32);
    back.fill(Qt::green);
    ASSERT_TRUE(front.save(file(u"front.png"_s)));
    ASSERT_TRUE(back.save(file(u"back.png"_s)));
    reg->insert({{"ADI", u"ANNA"_s},
                 {"SOYADI", u"MÜLLER"_s},
                 {"PASS_NO", u"C01X00T47"_s},
                 {"PASS_EXPIRE", QDateTime(QDate(2031, 8, 2), QTime(0, 0))},
                 {"NKO_IL", u"KARS"_s},
                 {"PASS_NATIONALID", u"X99"_s},
                 {"ONYUZ", file(u"front.png"_s)},
                 {"ARKAYUZ", file(u"back.png"_s)}});
    const QString path = file(u"card.pdf"_s);
    writeReportPdf(*reportDocument(builtInReportForm(ReportForm::RegCard),
                                   registrationCardValues(table(), nullptr)),
                   path);
    const QString text = pdfText(path);

    // Captions as the window shows them, typed here by hand; words for columns without a field.
    const QString captions[] = {
        u"Nüfus Seri"_s,
        u"Nüfus Seri No"_s,
        u"TC Kimlik No"_s,
        u"Baba Adı"_s,
        u"Doğum Tarihi"_s,
        u"M. Hali"_s,
        u"Dini"_s,
        u"Aile Sıra No"_s,
        u"Verildiği Yer"_s,
        u"Veriliş Nedeni"_s,
        u"Cüzdan Kayıt No"_s,
        u"Ver Tarih"_s,
        u"Kayıt Zamanı"_s,
        u"Cep Tel"_s,
        u"Belge No"_s,
        u"Geçerlilik Tarihi"_s,
        u"Uyruk"_s,
        u"Cinsiyet"_s,
        u"Geliş Tarihi"_s,
        u"Ayrılış Tarihi"_s,
        u"Ulusal Kimlik No"_s,
        u"Yakını"_s,
        u"Oda No"_s,
        u"EMail"_s,
    };
    for (const QString& caption : captions)
        EXPECT_TRUE(text.contains(caption)) << caption.toStdString() << "\n" << text.toStdString();
    // No register column's name stands where a person reads a caption.
    const QStringList names = {u"SERI"_s,      u"SERINO"_s,          u"TCNO"_s,
                               u"NKO_IL"_s,    u"NKO_MAHALLEKOY"_s,  u"C_VERILDIGIYER"_s,
                               u"C_KAYITNO"_s, u"C_VERILISTARIHI"_s, u"KAYITZAMANI"_s,
                               u"CEP"_s,       u"PASS_EXPIRE"_s,     u"PASS_NATIONALID"_s,
                               u"CITARIHI"_s,  u"COUTTARIHI"_s,      u"YAKINLARI"_s};
    // The word boundaries keep a short name from matching inside a longer one: the underscore and
    // letters count as word characters, so NKO_IL is not found in NKO_ILCE. The search minds
    // letter case, so the caption Seri does not count as SERI.
    for (const QString& name : names)
        EXPECT_FALSE(text.contains(QRegularExpression(u"\\b"_s + name + u"\\b"_s)))
            << name.toStdString() << "\n"
            << text.toStdString();
    for (const QString& value : {u"C01X00T47"_s, u"KARS"_s, u"X99"_s, u"MÜLLER"_s})
        EXPECT_TRUE(text.contains(value)) << value.toStdString();

    // One page, the images on it, each wide enough to read a document by.
    EXPECT_EQ(text.count(u'\f'), 1) << "pages";
    // Both images are 1000 pixels wide, so the allowed 7 to 9 cm correspond to about 363 down to
    // 282 pixels per inch.
    const QList<PdfImage> images = pdfImages(path);
    ASSERT_EQ(images.size(), 2);
    for (const PdfImage& image : images) {
        EXPECT_EQ(image.page, 1);
        EXPECT_EQ(image.size, u"1000x630"_s);
        EXPECT_GE(image.widthCm, 7.0);
        EXPECT_LE(image.widthCm, 9.0);
    }
}

// With an archive given, the paths go to loadImage instead of the file system; neither of the two
// files exists here.
TEST_P(ReportsTest, ArchivedImagesLoadThroughTheArchiveAndAnUnreadableOnePrintsBlank) {
    reg->insert(
        {{"ADI", u"ANNA"_s}, {"ONYUZ", u"/archive/420.jpg"_s}, {"ARKAYUZ", u"/archive/bad.jpg"_s}});
    SizedArchive archive;
    // The exception for bad.jpg must not leave this call. That side becomes a null image and the
    // rest of the card still prints.
    const ReportValues values = registrationCardValues(table(), &archive);
    EXPECT_EQ(values.images.value(u"ONYUZ"_s).size(), QSize(420, 100));
    EXPECT_TRUE(values.images.value(u"ARKAYUZ"_s).isNull());
    const QString path = file(u"card.pdf"_s);
    writeReportPdf(*reportDocument(builtInReportForm(ReportForm::RegCard), values), path);
    EXPECT_TRUE(pdfText(path).contains(u"ANNA"_s));
    // Only the readable image is looked for, so the check does not depend on how the blank side is
    // drawn.
    EXPECT_TRUE(pdfImageSizes(path).contains(u"420x100"_s));
}

// A template the user has changed must survive ensureReportForm and be the one that prints.
TEST_P(ReportsTest, AnEditedTemplateIsKeptAndPrinted) {
    const QString path = reportFormPath(home(), ReportForm::RegList);
    // The Forms folder may not exist yet, as nothing has written a form in this test.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile edited(path);
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    // The heading and the star before each name come only from this text, so finding them in the
    // PDF shows that the edited file was used.
    edited.write("<p>Konuklar</p>{{#ROWS}}<p>* {{SOYADI}}</p>{{/ROWS}}");
    edited.close();
    reg->insert({{"SOYADI", u"YILMAZ"_s}});

    // False means that a form was already there and was left alone.
    EXPECT_FALSE(ensureReportForm(home(), ReportForm::RegList));
    const QString text = pdfOf(readReportForm(home(), ReportForm::RegList),
                               registerListValues(table(), QDate(2030, 6, 1), QDate(2030, 6, 1)));
    EXPECT_TRUE(text.contains(u"Konuklar"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"* YILMAZ"_s));
}

// Reads the printed list line by line: title, days, headings, then the rows in the order they were
// inserted.
TEST_P(ReportsTest, TheListPrintsATitleTheDaysListedAndTheRowsInTheirOrder) {
    reg->insert({{"SERI", u"A01"_s},
                 {"TCNO", u"11111111110"_s},
                 {"SOYADI", u"KAYA"_s},
                 {"ADI", u"ALİ"_s},
                 {"BABAADI", u"VELİ"_s},
                 {"ANAADI", u"AYŞE"_s},
                 {"DOGUMYERI", u"İZMİR"_s}});
    // This row lacks several columns and has markup characters in the surname, which must print as
    // plain text.
    reg->insert({{"SOYADI", u"O'NEIL & <SONS>"_s},
                 {"ADI", u"ANNA"_s},
                 {"PASS_NO", u"C01X00T47"_s},
                 {"PASS_UYRUK", u"D"_s}});
    EXPECT_TRUE(ensureReportForm(home(), ReportForm::RegList));
    const QString text = pdfOf(readReportForm(home(), ReportForm::RegList),
                               registerListValues(table(), QDate(2030, 9, 5), QDate(2030, 9, 7)));
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    // Five lines are the least the list can have with two rows, and the checks below index them
    // directly.
    ASSERT_GE(lines.size(), 5) << text.toStdString();
    EXPECT_EQ(lines[0].simplified(), u"Kayıt Listesi"_s);
    // The days in the system's short date format, whichever order it gives day and month.
    static const QRegularExpression days(
        uR"(^(0?5\D0?9|0?9\D0?5)\D(20)?30 - (0?7\D0?9|0?9\D0?7)\D(20)?30$)"_s);
    // Both 05.09.2030 - 07.09.2030 and 9/5/30 - 9/7/30 match; the pattern takes any separator but
    // wants the year last.
    EXPECT_TRUE(days.match(lines[1].simplified()).hasMatch()) << lines[1].toStdString();
    EXPECT_EQ(lines[2].simplified(),
              u"Seri TC No Soyadı Adı Baba Adı Ana Adı Doğum Yeri Pass No Uyruk"_s);
    // simplified() folds the gaps between table columns into single blanks, so the missing
    // passport values at the end of this row leave no trace.
    EXPECT_EQ(lines[3].simplified(), u"A01 11111111110 KAYA ALİ VELİ AYŞE İZMİR"_s);
    EXPECT_EQ(lines[4].simplified(), u"O'NEIL & <SONS> ANNA C01X00T47 D"_s);
}

// Looks at the name both in the database, through stored, and in the open table, so the two must
// agree after the note.
TEST_P(ReportsTest, ThePrintingUserGoesIntoTheRow) {
    const int id = reg->insert({{"ADI", u"ANNA"_s}});
    RegisterTable& t = table();
    // An empty user name writes nothing, and the column stays NULL.
    noteCardPrinter(t, QString());
    EXPECT_TRUE(reg->stored(id, "YAZDIRAN").isNull());
    noteCardPrinter(t, u"RESEPSIYON-GECE-VARDIYASI-1"_s);
    // The name is cut to 20 characters: the 27 of RESEPSIYON-GECE-VARDIYASI-1 end after VARD.
    EXPECT_EQ(reg->stored(id, "YAZDIRAN").toString(), u"RESEPSIYON-GECE-VARD"_s);
    EXPECT_EQ(t.value(u"YAZDIRAN").toString(), u"RESEPSIYON-GECE-VARD"_s);
}

// Writes a small workbook and reads it back. Headings fill row 1 and data starts in row 2; XML
// special characters and Turkish letters must return unchanged.
TEST_P(ReportsTest, TheWorkbookHoldsTheTextsInTheirCells) {
    const QString path = file(u"liste.xlsx"_s);
    writeXlsx(path, {{u"Adı"_s, {}}, {u"TC No"_s, {}}},
              {{u"A<&\"'"_s, u"1"_s}, {u"ŞÜĞ"_s, QString()}});
    const QMap<QString, QString> cells = xlsxCells(path);
    EXPECT_EQ(cells.value(u"A1"_s), u"Adı"_s);
    EXPECT_EQ(cells.value(u"B1"_s), u"TC No"_s);
    EXPECT_EQ(cells.value(u"A2"_s), u"A<&\"'"_s);
    EXPECT_EQ(cells.value(u"B2"_s), u"1"_s);
    EXPECT_EQ(cells.value(u"A3"_s), u"ŞÜĞ"_s);

    // Written again, the file is the new workbook.
    writeXlsx(path, {{u"Soyadı"_s, {}}}, {});
    // Comparing the whole map, not just A1, proves that no cell of the first workbook is left.
    EXPECT_EQ(xlsxCells(path), (QMap<QString, QString>{{u"A1"_s, u"Soyadı"_s}}));
}

// Exports two rows through a grid of twelve columns, then checks headings, cell types, raw values
// and number formats. The first row has ordinary values, the second a date before Excel's first
// day and no registration time.
TEST_P(ReportsTest, TheListGoesToExcelAsShownWithCaptionsDatesAndNumbers) {
    // SAAT holds a time only. It is stored on 30.12.1899, the day that counts as zero in Excel's
    // numbering, so its number is just the fraction of a day.
    const int first = reg->insert({{"ADI", u"ANNA"_s},
                                   {"TCNO", u"01234567890"_s},
                                   {"DOGUMTARIHI", QDateTime(QDate(1981, 9, 5), QTime(0, 0))},
                                   {"NKO_IL", u"KARS"_s},
                                   {"HATASAYI", 3},
                                   {"KAYITZAMANI", QDateTime(QDate(2030, 6, 1), QTime(14, 30))},
                                   {"SAAT", QDateTime(QDate(1899, 12, 30), QTime(18, 0))},
                                   {"ONYUZ", u"/arsiv/on.jpg"_s},
                                   {"EKKART1IMG", u"/arsiv/ek1.jpg"_s}});
    reg->insert({{"ADI", u"BORIS"_s}, {"DOGUMTARIHI", QDateTime(QDate(1890, 1, 2), QTime(0, 0))}});
    // Headings as the grid gives them: captions, bare names, one a language file renamed.
    const std::pair<const char*, QString> grid[] = {
        {"KIMLIKID", u"ID"_s},    {"ADI", u"Adı"_s},
        {"TCNO", u"TC No"_s},     {"DOGUMTARIHI", u"D. Tarihi"_s},
        {"NKO_IL", u"NKO_IL"_s},  {"SILINDI", u"SILINDI"_s},
        {"ONYUZ", u"ONYUZ"_s},    {"EKKART1IMG", u"EKKART1IMG"_s},
        {"HATASAYI", u"Eksik"_s}, {"KAYITZAMANI", u"KAYITZAMANI"_s},
        {"SAAT", u"Saat"_s},      {"DOGUMYERI", u"Birthplace"_s},
    };
    // Pairs each column's index in the register with the heading shown for it; the order here
    // becomes the order in the sheet.
    QList<ShownColumn> shown;
    for (const auto& [column, heading] : grid)
        shown.append({registerColumnIndex(QString::fromLatin1(column)), heading});
    const QString path = file(u"liste.xlsx"_s);
    exportRegisterList(path, table(), shown);

    const QMap<QString, QString> texts = xlsxCells(path);
    // Nine of the twelve columns remain: SILINDI and the two image paths are left out. NKO_IL and
    // KAYITZAMANI, headed by their bare names in the grid, get proper captions, while renamed
    // headings such as Eksik and Birthplace stay.
    const QStringList headings = {u"ID"_s,           u"Adı"_s,      u"TC No"_s,
                                  u"D. Tarihi"_s,    u"Nüfus İl"_s, u"Eksik"_s,
                                  u"Kayıt Zamanı"_s, u"Saat"_s,     u"Birthplace"_s};
    for (int i = 0; i < headings.size(); ++i)
        EXPECT_EQ(texts.value(QChar(u'A' + i) + u"1"_s), headings[i]) << i;
    EXPECT_FALSE(texts.contains(u"J1"_s));
    for (const QString& text : texts)
        EXPECT_FALSE(text.contains(u"/arsiv/"_s) || text.contains(u"SILINDI"_s) ||
                     text.contains(u"ONYUZ"_s) || text.contains(u"EKKART"_s))
            << text.toStdString();

    const QMap<QString, SheetCell> cells = sheetCells(path);
    // A missing cell or text that is no number gives 0 here, which the comparisons below then
    // report.
    const auto number = [&](const QString& ref) { return cells.value(ref).value.toDouble(); };
    // Numbers as numbers.
    EXPECT_EQ(cells.value(u"A2"_s).type, QString());
    EXPECT_EQ(number(u"A2"_s), double(first));
    EXPECT_EQ(cells.value(u"F2"_s).type, QString());
    EXPECT_EQ(number(u"F2"_s), 3.0);
    // An identity number stays text, its leading zero kept.
    EXPECT_EQ(cells.value(u"C2"_s).type, u"s"_s);
    EXPECT_EQ(texts.value(u"C2"_s), u"01234567890"_s);
    // Dates as Excel's day numbers (days since 30.12.1899) with a date format.
    EXPECT_EQ(cells.value(u"D2"_s).type, QString());
    // For 5 September 1981 the count is 29834. A birth date has no time, so it is a whole number
    // and can be compared exactly.
    EXPECT_EQ(number(u"D2"_s), double(QDate(1899, 12, 30).daysTo(QDate(1981, 9, 5))));
    EXPECT_EQ(cells.value(u"D2"_s).format, u"dd.mm.yyyy"_s);
    EXPECT_EQ(cells.value(u"G2"_s).type, QString());
    // 1 June 2030 is day 47635, and 14:30 adds 14.5/24, about 0.604. That fraction has no exact
    // binary form, hence the tolerance.
    EXPECT_NEAR(number(u"G2"_s), QDate(1899, 12, 30).daysTo(QDate(2030, 6, 1)) + 14.5 / 24, 1e-9);
    EXPECT_EQ(cells.value(u"G2"_s).format, u"dd.mm.yyyy hh:mm"_s);
    // 18:00 on day zero is 0.75, and the hh:mm format keeps Excel from showing a date with it.
    EXPECT_NEAR(number(u"H2"_s), 18.0 / 24, 1e-9);
    EXPECT_EQ(cells.value(u"H2"_s).format, u"hh:mm"_s);
    EXPECT_EQ(texts.value(u"E2"_s), u"KARS"_s);
    // A day Excel cannot hold is its text; a missing value an empty cell.
    EXPECT_EQ(cells.value(u"D3"_s).type, u"s"_s);
    // Only the year is looked for, which leaves the order of day and month to the date format.
    EXPECT_TRUE(texts.value(u"D3"_s).contains(u"1890"_s)) << texts.value(u"D3"_s).toStdString();
    EXPECT_TRUE(cells.value(u"G3"_s).value.isEmpty());
}

// Tries two targets that cannot become a file. Each must end in a VardeltoError that names the
// path, with no partial workbook left and existing content untouched.
TEST_P(ReportsTest, AWorkbookThatCannotBeWrittenLeavesNothingBehind) {
    const QString missingFolder = file(u"yok/liste.xlsx"_s);
    const QString aFolder = file(u"klasor"_s);
    // The folder has the very name the workbook should get, and a subfolder inside keeps it from
    // being empty, so it cannot simply be replaced.
    ASSERT_TRUE(QDir().mkpath(aFolder + u"/icerik"_s));
    for (const QString& path : {missingFolder, aFolder}) {
        try {
            writeXlsx(path, {{u"Adı"_s, {}}}, {{u"ANNA"_s}});
            // Reached only when no exception came, which is itself a failure.
            ADD_FAILURE() << "written: " << path.toStdString();
        } catch (const VardeltoError& error) {
            EXPECT_TRUE(error.text().startsWith(u"Excel dosyası yazılamadı : "_s + path))
                << error.text().toStdString();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(missingFolder));
    EXPECT_TRUE(QFileInfo(aFolder + u"/icerik"_s).isDir());
    // No temporary file may remain in the test folder after the failed attempts.
    EXPECT_EQ(QDir(reg->folder.path()).entryList({u"*.tmp"_s}), QStringList());
}

// Runs every TEST_P above once per backend, with backendName supplying the suffix of the test
// names. Without it none of them would be run.
INSTANTIATE_TEST_SUITE_P(Backends, ReportsTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL), backendName);

} // namespace vardelto::test
