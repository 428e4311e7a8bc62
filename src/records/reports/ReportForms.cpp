/*
 * Keeps the two printout templates as HTML files and builds the layouts they start from.
 * cardLayout and listLayout write the captions in while building and leave {{NAME}} placeholders
 * for the values. ensureReportForm stores a layout when its file is missing; readReportForm does
 * not create one, so ensureReportForm has to run first. Because an existing file wins, a change to
 * a built-in layout or a caption reaches newly written files but not those already there.
 */
#include "records/reports/ReportForms.h"

#include "core/AtomicFile.h"
#include "core/DataFolder.h"
#include "core/Errors.h"
#include "records/reports/ReportCaptions.h"

#include <QFile>
#include <QFileInfo>

namespace vardelto {

namespace {

// The card's labelled values, in the order they are printed.
constexpr const char* kCardColumns[] = {
    "SERI",
    "SERINO",
    "TCNO",
    "ADI",
    "BABAADI",
    "ANAADI",
    "DOGUMYERI",
    "DOGUMTARIHI",
    "MEDENIHALI",
    "DINI",
    "KANGRUBU",
    "NKO_IL",
    "NKO_ILCE",
    "NKO_MAHALLEKOY",
    "NKO_CILTNO",
    "NKO_AILESIRANO",
    "NKO_SIRANO",
    "C_VERILDIGIYER",
    "C_VERILISNEDENI",
    "C_KAYITNO",
    "C_VERILISTARIHI",
    "KAYITZAMANI",
    "KAYITEDEN",
    "KAYITNOTU",
    "CEP",
    "PASS_NO",
    "PASS_EXPIRE",
    "PASS_UYRUK",
    "PASS_CINSIYET",
    "TEL",
    "EMAIL",
    "ADRES",
    "ODANO",
    "CITARIHI",
    "COUTTARIHI",
    "YAKINLARI",
    "TARIH",
    "SAAT",
    "PASS_NATIONALID",
};

// One line per listed row: who the guest is and by which document.
constexpr const char* kListColumns[] = {"SERI",   "TCNO",      "SOYADI",  "ADI",       "BABAADI",
                                        "ANAADI", "DOGUMYERI", "PASS_NO", "PASS_UYRUK"};

// The opening of both layouts; the .list rules apply to the table that listLayout gives this
// class. The declared charset matches the UTF-8 in which ensureReportForm writes and
// readReportForm reads.
const QString kHead = QStringLiteral("<html>\n<head><meta charset=\"utf-8\">\n<style>\n"
                                     "body { font-family: 'DejaVu Sans'; font-size: 9pt; }\n"
                                     "h2 { font-size: 13pt; }\n"
                                     "td, th { padding: 2px 6px; }\n"
                                     "th { text-align: left; border-bottom: 1px solid black; }\n"
                                     ".list td, .list th { font-size: 7.5pt; padding: 1px 3px; }\n"
                                     "</style></head>\n<body>\n");
const QString kFoot = QStringLiteral("</body>\n</html>\n");

QString cell(const char* column) {
    return QStringLiteral("{{%1}}").arg(QString::fromLatin1(column));
}

QString cardLayout() {
    // The images first and side by side, about 8 cm each, so both stay on the first page at a
    // size where the photo and the printing can be read; the values follow two to a line.
    QString html =
        kHead + QStringLiteral("<h2>{{ADI}} {{SOYADI}} - {{BELGETIPI}}</h2>\n"
                               "<table cellspacing=\"0\"><tr>\n"
                               "<td><img src=\"image:ONYUZ\" width=\"300\"></td>\n"
                               "<td><img src=\"image:ARKAYUZ\" width=\"300\"></td>\n"
                               "</tr></table>\n<table width=\"100%\" cellspacing=\"0\">\n");
    const qsizetype count = qsizetype(std::size(kCardColumns));
    // Two values share a table row: the 39 columns make 20 rows, and the last one, at i = 38,
    // holds PASS_NATIONALID alone because j = 39 is past the end.
    for (qsizetype i = 0; i < count; i += 2) {
        html += QStringLiteral("<tr>");
        for (qsizetype j = i; j < i + 2; ++j) {
            // Caption and placeholder go into one arg call, so a "%2" inside a caption would not
            // be taken for the second marker. The caption is escaped here because fillTemplate
            // escapes just the values it inserts.
            if (j < count)
                html += QStringLiteral("<td><b>%1</b></td><td>%2</td>")
                            .arg(columnWindowCaption(QString::fromLatin1(kCardColumns[j]))
                                     .toHtmlEscaped(),
                                 cell(kCardColumns[j]));
        }
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</table>\n") + kFoot;
}

QString listLayout() {
    // Nine columns across a portrait page: a smaller type keeps a number on one line.
    QString html = kHead + QStringLiteral("<h2>Kayıt Listesi</h2>\n"
                                          "<p>{{LISTE_BASLANGIC}} - {{LISTE_BITIS}}</p>\n"
                                          "<table class=\"list\" width=\"100%\" "
                                          "cellspacing=\"0\">\n<tr>");
    // Headings and cells both walk kListColumns in the same order, which keeps each heading above
    // its own values.
    for (const char* column : kListColumns)
        html += QStringLiteral("<th>%1</th>")
                    .arg(columnListCaption(QString::fromLatin1(column)).toHtmlEscaped());
    // The markers enclose exactly one table row: ten listed rows print ten, and an empty list
    // leaves the headings alone. LISTE_BASLANGIC and LISTE_BITIS stand outside the block because
    // inside it just the row's own fields are looked up.
    html += QStringLiteral("</tr>\n{{#ROWS}}<tr>");
    for (const char* column : kListColumns)
        html += QStringLiteral("<td>%1</td>").arg(cell(column));
    html += QStringLiteral("</tr>\n{{/ROWS}}</table>\n");
    return html + kFoot;
}

} // namespace

// Whatever is not RegCard is treated as the list, here and in builtInReportForm, so a third form
// needs a branch in both.
QString reportFormPath(const DataFolder& home, ReportForm form) {
    return home.path(form == ReportForm::RegCard ? QStringLiteral("Forms/RegCard.html")
                                                 : QStringLiteral("Forms/RegList.html"));
}

QString builtInReportForm(ReportForm form) {
    return form == ReportForm::RegCard ? cardLayout() : listLayout();
}

bool ensureReportForm(const DataFolder& home, ReportForm form) {
    const QString path = reportFormPath(home, form);
    // Existence alone decides: an empty file counts as a template too and is kept.
    if (QFileInfo::exists(path))
        return false;
    QString reason;
    if (!writeFileAtomically(path, builtInReportForm(form).toUtf8(), &reason))
        Durdur(QStringLiteral("Çıktı şablonu yazılamadı : ") + path + QStringLiteral(" ") + reason);
    return true;
}

QString readReportForm(const DataFolder& home, ReportForm form) {
    const QString path = reportFormPath(home, form);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Durdur(QStringLiteral("Çıktı şablonu okunamadı : ") + path + QStringLiteral(" ") +
               file.errorString());
    // A template saved by an editor in another encoding shows replacement characters where its
    // bytes are not valid UTF-8.
    return QString::fromUtf8(file.readAll());
}

} // namespace vardelto
