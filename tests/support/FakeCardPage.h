#pragma once

#include "fields/SWord.h"
#include "recognition/Pattern.h"

#include <QPoint>
#include <QStringList>
#include <algorithm>
#include <random>

namespace vardelto::fake {

// A printed text at a place relative to the layout's anchor (its centre, 150-dpi pixels).
struct PrintedText {
    QString text;
    QPoint centre;
};

// The word list of a scanned card, as OCR delivers it in reading order: one word per layout
// row (rowTexts, empty: nothing printed there) centred on its expected place give or take a few
// pixels, the card's printed labels, and junk words away from every row.
struct FakeCardPage {
    WordList words;
    QStringList rowTexts;
};

inline SWord wordCentredAt(const QString& text, QPoint centre) {
    // About 9 pixels per character and 16 pixels high at 150 dpi.
    const qint32 width = qint32(text.size()) * 9 + 4;
    const qint32 height = 16;
    return {text, centre.x() - width / 2, centre.y() - height / 2, centre.x() + width / 2,
            centre.y() + height / 2};
}

inline FakeCardPage fakeCardPage(const ScanLayout& layout, const QStringList& rowTexts,
                                 const QList<PrintedText>& labels, int junkWords, quint32 seed,
                                 QPoint anchor = {260, 160}) {
    // Specks of the background pattern as OCR reads them; few of them fit a field's pattern.
    static const QStringList junk = {
        QStringLiteral("'"), QStringLiteral("~"),  QStringLiteral(".."),  QStringLiteral("ii"),
        QStringLiteral("—"), QStringLiteral("l"),  QStringLiteral("1"),   QStringLiteral("I"),
        QStringLiteral("®"), QStringLiteral("a,"), QStringLiteral("|||"), QStringLiteral("-"),
        QStringLiteral("Ç"), QStringLiteral("N°"), QStringLiteral("·"),   QStringLiteral(";")};
    // The engine's numbers are the same everywhere; the standard distributions are not.
    std::mt19937 random(seed);
    const auto between = [&random](int low, int high) {
        return low + int(random() % quint32(high - low + 1));
    };
    FakeCardPage page;
    page.rowTexts = rowTexts;

    for (qsizetype row = 0; row < layout.size() && row < rowTexts.size(); ++row) {
        if (rowTexts[row].isEmpty())
            continue;
        const int dx = between(-3, 3);
        const int dy = between(-3, 3);
        const QPoint centre = anchor + QPoint(layout[row].x + dx, layout[row].y + dy);
        page.words.append(wordCentredAt(rowTexts[row], centre));
    }
    for (const PrintedText& label : labels)
        page.words.append(wordCentredAt(label.text, anchor + label.centre));

    // Junk lands anywhere on the card except near an expected place: far enough that a junk
    // word taken as the anchor moves the layout off the narrowest value, so it never ties.
    const qint32 keepOff = 30;
    int placed = 0;
    while (placed < junkWords) {
        const QString& text = junk[between(0, int(junk.size()) - 1)];
        const int x = between(-240, 240);
        const int y = between(-150, 160);
        const SWord w = wordCentredAt(text, anchor + QPoint(x, y));
        const bool nearRow = std::any_of(layout.begin(), layout.end(), [&](const SScanInfo& f) {
            const QPoint p = anchor + QPoint(f.x, f.y);
            return w.x1 < p.x() + keepOff && w.x2 > p.x() - keepOff && w.y1 < p.y() + keepOff &&
                   w.y2 > p.y() - keepOff;
        });
        if (nearRow)
            continue;
        page.words.append(w);
        ++placed;
    }

    std::stable_sort(page.words.begin(), page.words.end(), [](const SWord& a, const SWord& b) {
        return a.y1 != b.y1 ? a.y1 < b.y1 : a.x1 < b.x1;
    });
    return page;
}

// The front of the identity card: the nine values of one holder, the printed labels left of
// them (in capitals, so they fit the name pattern and tempt wrong anchors) and the titles.
inline QStringList sampleFrontTexts() {
    return {QStringLiteral("10000000146"), QStringLiteral("YILMAZ"), QStringLiteral("AHMET CAN"),
            QStringLiteral("MEHMET"),      QStringLiteral("AYŞE"),   QStringLiteral("ANKARA"),
            QStringLiteral("05.09.1981"),  QStringLiteral("A12"),    QStringLiteral("34567")};
}

inline QList<PrintedText> sampleFrontLabels() {
    return {
        {QStringLiteral("TÜRKİYE CUMHURİYETİ"), {-20, -120}},
        {QStringLiteral("NÜFUS CÜZDANI"), {-20, -96}},
        {QStringLiteral("SERİ"), {-90, -39}},
        {QStringLiteral("NO"), {70, -39}},
        {QStringLiteral("T.C. KİMLİK NO"), {-150, 0}},
        {QStringLiteral("SOYADI"), {-150, 42}},
        {QStringLiteral("ADI"), {-150, 82}},
        {QStringLiteral("BABA ADI"), {-150, 122}},
        {QStringLiteral("ANA ADI"), {-150, 166}},
        {QStringLiteral("DOĞUM YERİ"), {-80, 190}},
        {QStringLiteral("DOĞUM TARİHİ"), {112, 190}},
        {QStringLiteral("MEDENİ HALİ"), {150, 82}},
    };
}

// The back of the identity card: the values of the back layout's rows (landmarks included) and
// the captions above them, "MAHALLE" among them.
inline QStringList sampleBackTexts() {
    return {QStringLiteral("00123"),    QStringLiteral("IZMIR"), QStringLiteral("KONAK"),
            QStringLiteral("ALSANCAK"), QStringLiteral("0045"),  QStringLiteral("0067"),
            QStringLiteral("BEKAR"),    QStringLiteral("ISLAM"), QStringLiteral("0 Rh+"),
            QStringLiteral("KONAK"),    QStringLiteral("DOGUM"), QStringLiteral("12345")};
}

inline QList<PrintedText> sampleBackLabels() {
    return {
        {QStringLiteral("Medeni Hali"), {-142, -172}}, {QStringLiteral("Ili"), {-97, -121}},
        {QStringLiteral("MAHALLE - KOY"), {-3, -72}},  {QStringLiteral("Cilt No"), {-129, -24}},
        {QStringLiteral("Aile Sira No"), {-5, -20}},
    };
}

} // namespace vardelto::fake
