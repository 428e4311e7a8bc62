#include "ZoneTruthFields.h"

namespace vardelto::bench {

namespace {

// Characters first..last (1-based) of a line.
QString at(const QString& line, int first, int last) {
    return line.mid(first - 1, last - first + 1);
}

QString withoutFillers(const QString& text) {
    return QString(text).replace(QLatin1Char('<'), QLatin1Char(' ')).simplified();
}

// A zone holds A–Z only: a letter a specimen prints beyond them (the Ñ of a Spanish card) can
// come out of it only as its base letter, as ICAO's transliteration writes it.
QString inZoneLetters(const QString& text) {
    QString letters;
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            letters += c;
    }
    return letters;
}

// The name span: the surname up to the first "<<", the given names after it.
void addNames(QVector<ExpectedField>& fields, const QString& span) {
    const QString names = inZoneLetters(span);
    const qsizetype split = names.indexOf(QLatin1String("<<"));
    const QString surname = split < 0 ? names : names.left(split);
    const QString given = split < 0 ? QString() : names.mid(split + 2);
    fields.append({QStringLiteral("EDIT_SOYADI"), withoutFillers(surname)});
    fields.append({QStringLiteral("EDIT_ADI"), withoutFillers(given)});
}

// Line 2 of TD2, TD3 and the visas: number, birth date, sex, expiry.
void addDataLine(QVector<ExpectedField>& fields, const QString& line) {
    fields.append({QStringLiteral("EDIT_PASS_NO"), withoutFillers(at(line, 1, 9))});
    fields.append({QStringLiteral("EDIT_DOGUMTARIHI"), at(line, 14, 19), true});
    fields.append({QStringLiteral("EDIT_PASS_CINSIYET"), withoutFillers(at(line, 21, 21))});
    fields.append({QStringLiteral("EDIT_PASS_EXPIRE"), at(line, 22, 27), true});
}

QString normalised(const QString& text) {
    return text.simplified().toUpper();
}

// A date field "DD.MM.YYYY" (any one-character separator) against YYMMDD.
bool sameDate(const QString& shown, const QString& yymmdd) {
    if (yymmdd.contains(QLatin1Char('<')))
        return shown.isEmpty();
    return shown.size() == 10 && shown.left(2) == yymmdd.mid(4, 2) &&
           shown.mid(3, 2) == yymmdd.mid(2, 2) && shown.right(2) == yymmdd.left(2);
}

} // namespace

QVector<ExpectedField> expectedZoneFields(const QString& format, const QStringList& lines) {
    QVector<ExpectedField> fields;
    if (format == QLatin1String("TD1") && lines.size() == 3) {
        addNames(fields, lines[2]);
        fields.append({QStringLiteral("EDIT_PASS_NO"), withoutFillers(at(lines[0], 6, 14))});
        fields.append({QStringLiteral("EDIT_DOGUMTARIHI"), at(lines[1], 1, 6), true});
        fields.append({QStringLiteral("EDIT_PASS_CINSIYET"), withoutFillers(at(lines[1], 8, 8))});
        fields.append({QStringLiteral("EDIT_PASS_EXPIRE"), at(lines[1], 9, 14), true});
    } else if ((format == QLatin1String("TD3") || format == QLatin1String("MRVA")) &&
               lines.size() == 2) {
        addNames(fields, at(lines[0], 6, 44));
        addDataLine(fields, lines[1]);
    } else if ((format == QLatin1String("TD2") || format == QLatin1String("MRVB")) &&
               lines.size() == 2) {
        addNames(fields, at(lines[0], 6, 36));
        addDataLine(fields, lines[1]);
    }
    return fields;
}

FieldOutcome fieldOutcome(const FieldSet& fields, const QStringList& faulty,
                          const ExpectedField& expected) {
    const QString shown = fields.text(expected.field);
    const bool exact = expected.date ? sameDate(shown, expected.text)
                                     : normalised(shown) == normalised(expected.text);
    if (exact)
        return FieldOutcome::Exact;
    if (shown.isEmpty() || faulty.contains(expected.field, Qt::CaseInsensitive))
        return FieldOutcome::EmptyOrMarked;
    return FieldOutcome::WrongUnmarked;
}

} // namespace vardelto::bench
