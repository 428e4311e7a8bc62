#include "records/reports/ReportForms.h"

#include "core/AtomicFile.h"
#include "core/DataFolder.h"
#include "core/Errors.h"
#include "records/register/RegisterColumns.h"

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

// One line per listed row.
constexpr const char* kListColumns[] = {"SERI",    "TCNO",   "SOYADI",   "ADI",
                                        "BABAADI", "ANAADI", "DOGUMYERI"};

QString caption(const char* column) {
    const int index = registerColumnIndex(QString::fromLatin1(column));
    const QString text =
        index < 0 ? QString::fromLatin1(column) : registerColumns()[index].captionText();
    return text.toHtmlEscaped();
}

const QString kHead = QStringLiteral("<html>\n<head><meta charset=\"utf-8\">\n<style>\n"
                                     "body { font-family: 'DejaVu Sans'; font-size: 9pt; }\n"
                                     "h2 { font-size: 13pt; }\n"
                                     "td, th { padding: 2px 6px; }\n"
                                     "th { text-align: left; border-bottom: 1px solid black; }\n"
                                     "</style></head>\n<body>\n");
const QString kFoot = QStringLiteral("</body>\n</html>\n");

QString cardLayout() {
    QString html = kHead + QStringLiteral("<h2>{{ADI}} {{SOYADI}} - {{BELGETIPI}}</h2>\n<table>\n");
    for (const char* column : kCardColumns)
        html += QStringLiteral("<tr><td><b>%1</b></td><td>{{%2}}</td></tr>\n")
                    .arg(caption(column), QString::fromLatin1(column));
    html += QStringLiteral("</table>\n<p>\n<img src=\"image:ONYUZ\" width=\"320\">\n"
                           "<img src=\"image:ARKAYUZ\" width=\"320\">\n</p>\n");
    return html + kFoot;
}

QString listLayout() {
    QString html = kHead + QStringLiteral("<table width=\"100%\" cellspacing=\"0\">\n<tr>");
    for (const char* column : kListColumns)
        html += QStringLiteral("<th>%1</th>").arg(caption(column));
    html += QStringLiteral("</tr>\n{{#ROWS}}<tr>");
    for (const char* column : kListColumns)
        html += QStringLiteral("<td>{{%1}}</td>").arg(QString::fromLatin1(column));
    html += QStringLiteral("</tr>\n{{/ROWS}}</table>\n");
    return html + kFoot;
}

} // namespace

QString reportFormPath(const DataFolder& home, ReportForm form) {
    return home.path(form == ReportForm::RegCard ? QStringLiteral("Forms/RegCard.html")
                                                 : QStringLiteral("Forms/RegList.html"));
}

QString builtInReportForm(ReportForm form) {
    return form == ReportForm::RegCard ? cardLayout() : listLayout();
}

bool ensureReportForm(const DataFolder& home, ReportForm form) {
    const QString path = reportFormPath(home, form);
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
    return QString::fromUtf8(file.readAll());
}

} // namespace vardelto
