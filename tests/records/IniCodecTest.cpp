/*
 * Checks how the bytes of a settings file become text and how text becomes bytes again. Decoding
 * handles UTF-8, UTF-16 with a byte order mark and Windows-1254, choosing between UTF-8 and the
 * code page line by line. Encoding gives UTF-8, with the mark on request. The later tests go
 * through IniDocument, which remembers the mark it read, so a file partly or wholly in the code
 * page is written back as UTF-8.
 */
#include "core/IniCodec.h"
#include "core/IniDocument.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace vardelto {
namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}
// Stops at the first zero byte, which is why the UTF-16 cases build their QByteArray with an
// explicit length.
QByteArray raw(const char* bytes) {
    return QByteArray(bytes);
}

struct DecodeCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    QByteArray bytes;
    const char* text;
    bool hadBom;
};

class IniCodecDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(IniCodecDecode, ChoosesTheEncodingTheFileWasWrittenIn) {
    const DecodeCase& c = GetParam();
    const DecodedIniText decoded = decodeIniBytes(c.bytes);
    EXPECT_EQ(decoded.text, u(c.text));
    EXPECT_EQ(decoded.hadBom, c.hadBom);
}

// In mixedLines the bytes C5 9E are valid UTF-8 and give Ş, while the next line starts with DD
// followed by a plain l. That is no UTF-8 sequence, so this line alone is read as Windows-1254 and
// gives "İl=ş".
INSTANTIATE_TEST_SUITE_P(
    Cases, IniCodecDecode,
    ::testing::Values(
        DecodeCase{"ascii", raw("[G]\nk=v\n"), "[G]\nk=v\n", false},
        DecodeCase{"utf8", raw("\xc4\xb0\xc3\x87\xc4\xb1"), "İÇı", false},
        DecodeCase{"utf8Bom", raw("\xef\xbb\xbf[\xc5\x9e]"), "[Ş]", true},
        DecodeCase{"utf16LeBom", QByteArray("\xff\xfe[\x00\x5e\x01]\x00", 8), "[Ş]", true},
        DecodeCase{"utf16BeBom", QByteArray("\xfe\xff\x00[\x01\x5e\x00]", 8), "[Ş]", true},
        // Every Turkish letter that differs from Latin-1, and the ones that do not.
        DecodeCase{"windows1254Turkish", raw("\xd0\xdd\xde\xf0\xfd\xfe\xc7\xe7\xd6\xf6\xdc\xfc"),
                   "ĞİŞğışÇçÖöÜü", false},
        DecodeCase{"windows1254Punctuation", raw("\x80\x85\x93x\x94\x96\x99\x9f\xa9"), "€…“x”–™Ÿ©",
                   false},
        // An overlong form is not UTF-8: the file is in the code page.
        DecodeCase{"overlongIsNotUtf8", raw("\xc0\xaf"), "À¯", false},
        DecodeCase{"truncatedSequence", raw("a\xc4"), "aÄ", false},
        // Each line on its own: one line typed in the code page leaves the UTF-8 lines alone.
        DecodeCase{"mixedLines",
                   raw("[Resim]\r\nKaydetme \xc5\x9e"
                       "ekli=2\r\n\xdd"
                       "l=\xfe\n\xc3\x9c"),
                   "[Resim]\r\nKaydetme Şekli=2\r\nİl=ş\nÜ", false},
        DecodeCase{"mixedLinesAfterUtf8Bom", raw("\xef\xbb\xbf\xde=\xfe\n\xc5\x9e=1\n"),
                   "Ş=ş\nŞ=1\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Windows-1254 assigns no character to these seven bytes. Each becomes the code point of the same
// number, 81 giving U+0081, so they do not collapse into one replacement character.
TEST(IniCodec, UnassignedCodePageBytesStayDistinct) {
    const QString text = decodeWindows1254(QByteArray("\x81\x8d\x8e\x8f\x90\x9d\x9e", 7));
    EXPECT_EQ(text, QString::fromUtf16(u"\u0081\u008d\u008e\u008f\u0090\u009d\u009e"));
}

TEST(IniCodec, WritesUtf8AndTheMarkOnlyWhenAsked) {
    EXPECT_EQ(encodeIniText(u("ğ=Ü"), false), raw("\xc4\x9f=\xc3\x9c"));
    EXPECT_EQ(encodeIniText(u("ğ"), true), raw("\xef\xbb\xbf\xc4\x9f"));
}

TEST(IniCodec, DocumentKeepsTheMarkOfTheFileItRead) {
    for (const QByteArray& mark : {QByteArray("\xef\xbb\xbf"), QByteArray()}) {
        // The mark must survive a change of value, and a file without one must not gain it.
        IniDocument document = IniDocument::fromBytes(mark + raw("[G]\nk=1\n"));
        ASSERT_TRUE(document.setValue(u("G"), u("k"), u("ş")));
        EXPECT_EQ(document.toBytes(), mark + raw("[G]\nk=\xc5\x9f\n"));
    }
}

TEST(IniCodec, OneCodePageLineKeepsTheOtherKeysOnRewrite) {
    // The literal is split after \x9e because a hex escape takes in the hex digits that follow it,
    // and the e of "ekli" is one.
    const QByteArray utf8Lines = raw("[Resim]\nResim Kaydetme \xc5\x9e"
                                     "ekli (1:Normal 2:Sifreli 3:ResmiSil)=2\n");
    IniDocument document = IniDocument::fromBytes(utf8Lines + raw("[Genel]\nSube Adi=\xdd"
                                                                  "zmir\n"));
    // Had the DD byte further down turned the whole file into code page text, C5 9E would have
    // become two characters and this key would not be found.
    EXPECT_EQ(document.value(u("Resim"), u("Resim Kaydetme Şekli (1:Normal 2:Sifreli 3:ResmiSil)")),
              u("2"));
    EXPECT_EQ(document.value(u("Genel"), u("Sube Adi")), u("İzmir"));
    ASSERT_TRUE(document.setValue(u("Genel"), u("Kamera"), u("1")));
    // The UTF-8 lines return byte for byte, while İ changes from the single byte DD to C4 B0.
    EXPECT_EQ(document.toBytes(), utf8Lines + raw("[Genel]\nSube Adi=\xc4\xb0zmir\nKamera=1\n"));
}

TEST(IniCodec, CodePageFileIsRewrittenAsUtf8) {
    IniDocument document = IniDocument::fromBytes(raw("[\xde"
                                                      "ube]\r\n\xdd\x6c=\xfe\r\n"));
    // The names are asked for in small letters: ş has to match Ş, and i has to match the dotted
    // capital İ.
    EXPECT_EQ(document.value(u("şube"), u("il")), u("ş"));
    EXPECT_FALSE(document.hadBom());
    EXPECT_TRUE(document.usesCrLf());
    EXPECT_EQ(document.toBytes(), raw("[\xc5\x9eube]\r\n\xc4\xb0l=\xc5\x9f\r\n"));
}

} // namespace
} // namespace vardelto
