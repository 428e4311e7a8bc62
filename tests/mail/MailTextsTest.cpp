/*
 * Checks the functions that prepare the texts of a mail: repairing garbled letters, building the
 * staff query, reading and checking addresses, encoding headers, filling the page template and
 * hiding the password. They are called with plain values and judged by what they return, so the
 * tests need no fixture, register or server and do not depend on each other.
 */
#include "mail/MailTemplate.h"
#include "mail/MojibakeRepair.h"
#include "mail/OutgoingMail.h"
#include "mail/SmtpSender.h"
#include "mail/StaffList.h"

#include <QImage>
#include <gtest/gtest.h>

namespace vardelto {

using namespace Qt::StringLiterals;

namespace {

// Every row of the repair table, as an export of the page would garble the letter.
TEST(MojibakeRepairTest, EachGarbledLetterBecomesItsTurkishLetter) {
    // The last two rows are single letters that also begin longer pairs. The pairs must win: with
    // "Å" replaced first, "Å" followed by "Ÿ" would become "ŞŸ" instead of "ş".
    const struct {
        QString garbled;
        QString letter;
    } cases[] = {
        {u"\u00C5\u0178"_s, u"ş"_s}, {u"\u00C5\u017E"_s, u"Ş"_s}, {u"\u015E\u0178"_s, u"ş"_s},
        {u"\u00C4\u00B0"_s, u"İ"_s}, {u"\u00C4\u00B1"_s, u"ı"_s}, {u"\u00C3\u2013"_s, u"Ö"_s},
        {u"\u00C3\u00B6"_s, u"ö"_s}, {u"\u00C3\u0153"_s, u"Ü"_s}, {u"\u00C3\u00BC"_s, u"ü"_s},
        {u"\u00C3\u2021"_s, u"Ç"_s}, {u"\u00C3\u00A7"_s, u"ç"_s}, {u"\u00C4\u0178"_s, u"ğ"_s},
        {u"\u00C4\u017E"_s, u"Ğ"_s}, {u"\u00C5"_s, u"Ş"_s},       {u"\u00C4"_s, u"Ğ"_s},
    };
    // Each beside another garbled letter ("Ã¼" for "ü"), which shows the text is garbled.
    for (const auto& c : cases)
        EXPECT_EQ(repairTurkishLetters(u"<p>a"_s + c.garbled + u"b \u00C3\u00BC</p>"_s),
                  u"<p>a"_s + c.letter + u"b ü</p>"_s)
            << c.garbled.toStdString();
}

TEST(MojibakeRepairTest, AWholeGarbledSentenceReadsAgainAndCleanTextStaysAsItIs) {
    // "Gülşen Öztürk geldi" as its UTF-8 bytes read one byte per character (Windows-1252).
    EXPECT_EQ(
        repairTurkishLetters(u"G\u00C3\u00BCl\u00C5\u0178en \u00C3\u2013zt\u00C3\u00BCrk geldi"_s),
        u"Gülşen Öztürk geldi"_s);
    EXPECT_EQ(repairTurkishLetters(u"İyi Günler, ığüşöç"_s), u"İyi Günler, ığüşöç"_s);
}

TEST(MojibakeRepairTest, NamesValidAsTheyAreStayAsTheyAre) {
    // "Å" and "Ä" are the same characters the table above turns into "Ş" and "Ğ". Nothing else in
    // these texts looks garbled, so the Nordic names must come through unchanged.
    for (const QString& name : {u"Åsa Ärnström"_s, u"Åke Äijälä"_s, u"Ängelholm, Åland"_s,
                                u"Gülşen Öztürk"_s, u"<p>Ä</p>"_s})
        EXPECT_EQ(repairTurkishLetters(name), name) << name.toStdString();
}

TEST(StaffQueryTest, TheSearchTextIsABoundValueAndAnEmptyOneListsEverything) {
    // The semicolon at the end has to go, as a condition added after it would fall outside the
    // statement.
    const StaffQuery all = staffQuery(u"SELECT * FROM EMAIL_LIST ;"_s, QString());
    EXPECT_EQ(all.sql, u"SELECT * FROM EMAIL_LIST"_s);
    EXPECT_TRUE(all.values.isEmpty());

    const StaffQuery some = staffQuery(u"SELECT * FROM EMAIL_LIST"_s, u"O'Brien"_s);
    EXPECT_FALSE(some.sql.contains(u"O'Brien"_s));
    // One pattern, "%O'Brien%", is bound four times, and the text itself never becomes part of the
    // SQL.
    EXPECT_EQ(some.sql.count(u'?'), 4);
    ASSERT_EQ(some.values.size(), 4);
    for (const QVariant& value : some.values)
        EXPECT_EQ(value.toString(), u"%O'Brien%"_s);
}

TEST(OutgoingMailTest, AddressListsGiveTheirBareAddresses) {
    // Semicolons and commas both separate, names in front of angle brackets are dropped, and a
    // list of separators alone gives no address instead of empty ones.
    const struct {
        QString list;
        QStringList addresses;
    } cases[] = {
        {u"ayse@firma.com.tr"_s, {u"ayse@firma.com.tr"_s}},
        {u"a@x.tr; b@y.tr ,c@z.tr"_s, {u"a@x.tr"_s, u"b@y.tr"_s, u"c@z.tr"_s}},
        {u"Ayşe Yılmaz <ayse@x.tr>, <b@y.tr>"_s, {u"ayse@x.tr"_s, u"b@y.tr"_s}},
        {u" ; "_s, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(recipientAddresses(c.list), c.addresses) << c.list.toStdString();
}

TEST(OutgoingMailTest, OnlyPlainMailboxAddressesPass) {
    // A valid address has exactly one "@" with text on both sides, and no spaces, line breaks,
    // quotes or angle brackets. U+2028 is a line separator too and is refused like "\n".
    // Apostrophes, plus signs and letters beyond ASCII pass.
    const struct {
        QString address;
        bool valid;
    } cases[] = {
        {u"gulsen@firma.com.tr"_s, true},
        {u"sean.o'brien+ziyaret@firma.com.tr"_s, true},
        {u"gülşen@fırma.com.tr"_s, true}, // letters beyond ASCII
        {u"a@b.test>\r\nDATA\r\nSubject: forged"_s, false},
        {u"a@b.test\nBcc: x@evil.test"_s, false},
        {u"a@b.test>"_s, false},
        {u"<a@b.test"_s, false},
        {u"ali veli@firma.com.tr"_s, false},
        {u"ali.veli"_s, false},
        {u"@firma.com.tr"_s, false},
        {u"ali@"_s, false},
        {u"a@b@c.test"_s, false},
        {u"a@b.test\u2028x"_s, false},
        {u"\"a\"@b.test"_s, false},
        {QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isMailAddress(c.address), c.valid) << c.address.toStdString();
}

TEST(OutgoingMailTest, HeaderTextsAreEncodedOnlyWhenNotPlainAscii) {
    EXPECT_EQ(encodedHeaderText(u"Ziyaret Sistemi"_s), "Ziyaret Sistemi");
    const QString turkish = u"Ziyaretçi geldi: Şükrü Öğüt İçin — uzun bir konu satırı, "
                            u"harfleri bölünmeden"_s;
    const QByteArray encoded = encodedHeaderText(turkish);
    QByteArray decoded;
    // A long text becomes several encoded words with spaces between them, and each has to be
    // decodable alone.
    for (const QByteArray& word : encoded.split(' ')) {
        ASSERT_TRUE(word.startsWith("=?UTF-8?B?") && word.endsWith("?=")) << word.constData();
        // The longest an encoded word may be under the mail header standard.
        EXPECT_LE(word.size(), 75);
        // Cuts off the 10 characters of "=?UTF-8?B?" in front and the 2 of "?=" behind, 12 in all.
        const QByteArray bytes = QByteArray::fromBase64(word.mid(10, word.size() - 12));
        // Half a letter would decode to the replacement character, whose bytes differ from those
        // that went in, so the round trip shows a cut inside a letter.
        EXPECT_TRUE(QString::fromUtf8(bytes).toUtf8() == bytes) << "a letter was split";
        // The spaces between the words are left out, as a mail reader does when it joins
        // neighbouring encoded words.
        decoded += bytes;
    }
    EXPECT_EQ(QString::fromUtf8(decoded), turkish);
    // Quotes inside the name are escaped with a backslash. Without a name, the address stands
    // alone and without angle brackets.
    EXPECT_EQ(mailbox(u"Resepsiyon \"A\""_s, u"r@x.tr"_s), "\"Resepsiyon \\\"A\\\"\" <r@x.tr>");
    EXPECT_EQ(mailbox(QString(), u"r@x.tr"_s), "r@x.tr");
}

TEST(MailTemplateTest, PicturesShownBecomeContentIdsOnceAndMissingOnesShowNothing) {
    QImage front(10, 10, QImage::Format_RGB32);
    front.fill(Qt::red);
    ReportValues values;
    // Markup in a value has to arrive as visible text, so "<b>" is expected as "&lt;b&gt;".
    values.fields.insert(u"ADI"_s, u"<b>AYŞE</b>"_s);
    values.fields.insert(u"MAILLIST_ISIM"_s, u"Seán"_s);
    values.images.insert(u"ONYUZ"_s, front);
    values.images.insert(u"ARKAYUZ"_s, QImage());
    // The placeholders and the last picture's name differ in case from the keys, and its src has
    // spaces around the equals sign; all must still be found. The empty back picture leaves
    // src="".
    const MailPage page =
        mailPage(u"{{ADI}} {{MailList_Isim}} <img src=\"image:ONYUZ\"><img src=\"image:ARKAYUZ\">"
                 u"<img SRC = \"image:onyuz\">"_s,
                 values);
    EXPECT_EQ(page.html, u"&lt;b&gt;AYŞE&lt;/b&gt; Seán <img src=\"cid:ONYUZ.jpg\"><img src=\"\">"
                         u"<img src=\"cid:ONYUZ.jpg\">"_s);
    // The front is shown twice but travels once, as both places point to the same content id.
    ASSERT_EQ(page.pictures.size(), 1);
    EXPECT_EQ(page.pictures.first().first, u"ONYUZ.jpg"_s);
    EXPECT_EQ(page.pictures.first().second, front);
}

TEST(MailTemplateTest, TheBuiltInTemplateGreetsAndNamesTheVisitor) {
    ReportValues values;
    values.fields.insert(u"ADI"_s, u"AYŞE"_s);
    values.fields.insert(u"SOYADI"_s, u"YILMAZ"_s);
    const QString html = mailPage(builtInMailTemplate(), values).html;
    // No staff fields were given, so the greeting must close up to "Sayın" without spaces left
    // over from the two empty names.
    EXPECT_TRUE(html.contains(u"<p>Sayın</p>"_s));
    EXPECT_TRUE(html.contains(u"AYŞE YILMAZ isimli misafiriniz gelmiştir."_s));
}

TEST(SmtpSecretTest, ThePasswordIsHiddenPlainAndInBase64) {
    const QString password = u"Gizli-Parola-7"_s;
    // The form in which a login sends the password, so hiding the plain text alone would not be
    // enough.
    const QString base64 = QString::fromLatin1(password.toUtf8().toBase64());
    const QString text = withoutSecret(u"a "_s + password + u" b "_s + base64, password);
    EXPECT_FALSE(text.contains(password));
    EXPECT_FALSE(text.contains(base64));
    // An empty password must leave the text as it is. The empty string matches between all
    // characters, so replacing it would spoil the whole message.
    EXPECT_EQ(withoutSecret(u"nothing"_s, QString()), u"nothing"_s);
}

} // namespace

} // namespace vardelto
