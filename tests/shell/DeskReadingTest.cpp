// The desk reading real pages with the real engine: "&Dosyadan Seç" fills the boxes, the window
// stays live while the engine works, a hand-over that comes meanwhile follows the read, and a
// page without text leaves no earlier guest on show.
#include "shell/DeskFixture.h"

#include "shell/RegisterListPanel.h"
#include "testkit/GeneratedPages.h"
#include "testkit/PageRecords.h"

#include "shell/RegisterListPanel.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableView>
#include <QTimer>

#include <vector>

namespace vardelto::test {

using namespace Qt::StringLiterals;

class DeskReadingTest : public DeskFixture {
protected:
    // A generated page written as a file, and what reading it must give.
    QString pageFile(const QString& kind, quint32 seed, testkit::PageRecord* expected) {
        const docgen::GeneratedDocument page = testkit::generatedPage(kind, seed);
        *expected = testkit::expectedPageRecord(page);
        const QString file = folder.filePath(kind + QString::number(seed) + u".png"_s);
        EXPECT_TRUE(page.image.save(file));
        return file;
    }

    void expectBoxesHold(const testkit::PageRecord& expected) {
        for (auto field = expected.begin(); field != expected.end(); ++field) {
            if (field.key() == u"KimlikAdi"_s)
                continue;
            SCOPED_TRACE(field.key().toStdString());
            LabelledEdit* box = window->editors().edit(field.key());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), field.value());
        }
    }
};

TEST_F(DeskReadingTest, CtrlOReadsAPickedFileFillsTheBoxesAndKeepsTheWindowLive) {
    testkit::PageRecord expected;
    const QString file = pageFile(u"PASAPORT"_s, 7, &expected);
    dialogs.answerImageFile(file);

    // While the engine reads, the window's own loop goes on: timers fire and it repaints.
    auto* progress = window->findChild<QProgressBar*>(u"ReadingProgress"_s);
    ASSERT_NE(progress, nullptr);
    bool progressShown = false;
    int ticksWhileEngineWorks = 0;
    int repaintsWhileEngineWorks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (!window->engineWorking())
            return;
        progressShown = progressShown || progress->isVisible();
        ++ticksWhileEngineWorks;
        window->repaint();
        ++repaintsWhileEngineWorks;
    });
    ticker.start(5);

    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    ticker.stop();
    EXPECT_FALSE(window->isReading());
    EXPECT_EQ(dialogs.imageFilePicks(), 1);
    expectBoxesHold(expected);
    EXPECT_GT(ticksWhileEngineWorks, 0);
    EXPECT_GT(repaintsWhileEngineWorks, 0);
    EXPECT_TRUE(progressShown);
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(lastRow("SOYADI").toString(), expected.value(u"EDIT_SOYADI"_s));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();
}

TEST_F(DeskReadingTest, AHandOverDuringAReadFollowsItAndASecondScanDoesNothing) {
    testkit::PageRecord first;
    testkit::PageRecord second;
    const QString firstFile = pageFile(u"PASAPORT"_s, 3, &first);
    const QString secondFile = pageFile(u"PASAPORT"_s, 11, &second);
    ASSERT_NE(first.value(u"EDIT_SOYADI"_s), second.value(u"EDIT_SOYADI"_s));
    const int before = rowCount();

    bool handedOver = false;
    // The second start's answer: whether it was read, and how many rows were stored by then.
    QList<std::pair<bool, int>> answers;
    bool answeredAtOnce = false;
    QTimer during;
    QObject::connect(&during, &QTimer::timeout, [&] {
        if (!window->isReading() || handedOver)
            return;
        handedOver = true;
        // A second scan request and a hand-over from a second start, both while reading.
        QTest::keyClick(window.get(), Qt::Key_F2);
        window->KimlikTarandi(u":ON:"_s + secondFile, [&](bool read) {
            answers.append({read, rowCount()});
        });
        answeredAtOnce = !answers.isEmpty();
    });
    during.start(5);
    window->TaraAlgila(firstFile);
    during.stop();
    ASSERT_TRUE(handedOver);
    // The first read's record was saved before the hand-over was read.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return rowCount() == before + 2 && !window->isReading(); }, 60000));
    EXPECT_EQ(rowCount(), before + 2);
    expectBoxesHold(second);
    EXPECT_EQ(dialogs.imageFilePicks(), 0);
    // The waiting second start is answered once its page was read and stored, not before.
    EXPECT_FALSE(answeredAtOnce);
    ASSERT_EQ(answers.size(), 1);
    EXPECT_TRUE(answers[0].first);
    EXPECT_EQ(answers[0].second, before + 2);
}

} // namespace vardelto::test

namespace vardelto::test {

// A passport whose zone has one digit of its number misread: the number's check digit fails. The
// window marks each box by its evidence, the save asks first, No keeps nothing, and the row saved
// later shows the same marks when it is selected in the list.
TEST_F(DeskReadingTest, AMisreadDigitIsMarkedAndTheSaveAsksFirst) {
    const docgen::GeneratedDocument generated = testkit::generatedPage(u"PASAPORT"_s, 21);
    QStringList zone = generated.mrzLines;
    ASSERT_EQ(zone.size(), 2);
    qsizetype digit = 0;
    while (digit < 9 && !zone[1][digit].isDigit())
        ++digit;
    ASSERT_LT(digit, 9) << zone[1].toStdString();
    zone[1][digit] = zone[1][digit] == u'4' ? u'7' : u'4';
    const QString file = folder.filePath(u"misread.png"_s);
    ASSERT_TRUE(testkit::pageWithZone(u"PASAPORT"_s, zone).image.save(file));
    auto archived = [this] {
        QStringList files;
        QDirIterator it(folder.filePath(u"Archive"_s), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    };
    const QStringList archivedBefore = archived();
    const int rows = rowCount();
    auto* status = window->findChild<QLabel*>(u"StatusMessage"_s);
    ASSERT_NE(status, nullptr);

    dialogs.answerConfirm(false);
    window->TaraAlgila(file);
    ASSERT_EQ(dialogs.questions().size(), 1);
    EXPECT_TRUE(dialogs.questions()[0].startsWith(
        u"1 alan hatalı: Pass No/Tarih (kontrol hanesi tutmuyor). Yine de kaydedilsin mi?"_s))
        << dialogs.questions()[0].toStdString();
    EXPECT_EQ(rowCount(), rows);
    EXPECT_EQ(archived(), archivedBefore);
    EXPECT_TRUE(status->text().contains(u"1 alan hatalı: Pass No/Tarih"_s))
        << status->text().toStdString();
    EXPECT_TRUE(status->text().contains(u"Kayıt yapılmadı"_s)) << status->text().toStdString();
    EXPECT_FALSE(status->text().contains(u"Score"_s)) << status->text().toStdString();

    const FieldSet& fields = window->record().fields();
    const QColor window_ = edit("EDIT_ADRES")->parentWidget()->palette().color(QPalette::Base);
    auto expectMarks = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(edit("EDIT_PASS_NO")->palette().color(QPalette::Base), QColor(255, 0, 0));
        EXPECT_EQ(edit("EDIT_PASS_NO")->toolTip(), u"kontrol hanesi tutmuyor"_s);
        for (const char* sure :
             {"EDIT_SOYADI", "EDIT_ADI", "EDIT_DOGUMTARIHI", "EDIT_PASS_UYRUK"}) {
            EXPECT_EQ(fields.source(QString::fromLatin1(sure)), FieldSource::Zone) << sure;
            EXPECT_EQ(edit(sure)->toolTip(), u"MRZ'den okundu, kontrolleri tutuyor"_s) << sure;
            EXPECT_EQ(edit(sure)->palette().color(QPalette::Base),
                      standingColour(FieldStanding::Sure, FieldMark::Checked, window_))
                << sure;
        }
        for (const QString& name : fields.allFields()) {
            if (fields.source(name) == FieldSource::Page) {
                EXPECT_EQ(window->editors().edit(name)->toolTip(),
                          u"sayfadan okundu, doğrulanmadı"_s)
                    << name.toStdString();
            }
        }
    };
    expectMarks("after the read");

    // Saved after all: the page goes into the archive with the row.
    dialogs.answerConfirm(true);
    QTest::keyClick(window.get(), Qt::Key_F2, Qt::ControlModifier);
    ASSERT_EQ(rowCount(), rows + 1);
    const QString page = lastRow("ONYUZ").toString();
    EXPECT_TRUE(QFileInfo(page).isFile()) << page.toStdString();
    EXPECT_EQ(archived().size(), archivedBefore.size() + 1);
    EXPECT_EQ(lastRow("HATASAYI").toInt(), 1);
    QMap<QString, FieldSource> sources;
    for (const QString& name : fields.allFields())
        sources.insert(name, fields.source(name));

    // A new record, then the saved row selected in the list: the same evidence and marks.
    QTest::keyClick(window.get(), Qt::Key_F5);
    EXPECT_TRUE(edit("EDIT_PASS_NO")->toolTip().isEmpty());
    QTableView* grid = window->listPanel().grid();
    ASSERT_GT(grid->model()->rowCount(), 0);
    grid->setCurrentIndex(grid->model()->index(grid->model()->rowCount() - 1, 3));
    // The row is current already: "Kaydı Göster" of the list's pop-up menu shows it.
    auto* show = window->listPanel().findChild<QAction*>(u"KaydGster1"_s);
    ASSERT_NE(show, nullptr);
    show->trigger();
    ASSERT_EQ(edit("EDIT_KIMLIKID")->text(), lastRow("KIMLIKID").toString());
    for (const QString& name : fields.allFields()) {
        if (!fields.text(name).isEmpty() && name != u"EDIT_KIMLIKID"_s) {
            EXPECT_EQ(fields.source(name), sources.value(name)) << name.toStdString();
        }
    }
    expectMarks("shown from the list");
    // A correction by hand is typed.
    typeInto("EDIT_PASS_NO", zone[1].left(9).replace(u'<', QString()));
    EXPECT_EQ(edit("EDIT_PASS_NO")->toolTip(), u"elle yazıldı"_s);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(DeskReadingTest, TheScanHotkeyHandsOnlyTheListedTypesToTheTarget) {
    struct Case {
        QString kind;
        bool handedOver;
    };
    const QList<Case> cases = {{u"PASAPORT"_s, true}, {u"ALMAN KIMLIK"_s, false}};
    QList<int> targets;
    window->transfer = [&targets](int target) { targets.append(target); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        targets.clear();
        window->showNormal();
        testkit::PageRecord expected;
        ASSERT_TRUE(window->scanAndHandOn(pageFile(c.kind, 5, &expected)));
        expectBoxesHold(expected);
        // As a std::vector: Qt 6.4 compares an emptied list with an empty one through memcmp
        // on a null pointer, which the undefined-behaviour sanitizer stops.
        EXPECT_EQ(std::vector<int>(targets.begin(), targets.end()),
                  c.handedOver ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_EQ(window->isMinimized(), c.handedOver);
    }
    // The other two transfer the shown record, to the first and the second target.
    targets.clear();
    window->WMHotkey(2);
    window->WMHotkey(3);
    EXPECT_EQ(targets, (QList<int>{1, 2}));
}

TEST_F(DeskReadingTest, InMailModeAktarSendsTheMailWhileAktar2AndTheHotkeysTransfer) {
    app->settings.AktardaMailGonder = true;
    QList<int> targets;
    window->transfer = [&targets](int target) { targets.append(target); };
    // The mail's window is closed as soon as it shows; its list may also fail to open, which
    // is said in a message instead.
    bool mailShown = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            mailShown = true;
            modal->close();
        }
    });
    closer.start(10);
    command("LBAktar")->trigger();
    closer.stop();
    EXPECT_TRUE(targets.isEmpty());
    EXPECT_TRUE(mailShown || !dialogs.messages().isEmpty());

    command("LblAktar2")->trigger();
    command("mnuAktarB2")->trigger();
    window->WMHotkey(2);
    window->WMHotkey(3);
    EXPECT_EQ(targets, (QList<int>{2, 2, 1, 2}));
}

TEST_F(DeskReadingTest, APageWithoutTextShowsNoEarlierGuest) {
    testkit::PageRecord first;
    ASSERT_TRUE(window->TaraAlgila(pageFile(u"PASAPORT"_s, 9, &first)));
    QTableView* grid = window->listPanel().grid();
    ASSERT_FALSE(edit("EDIT_KIMLIKID")->text().isEmpty());
    ASSERT_TRUE(grid->selectionModel()->hasSelection());
    const int rows = rowCount();

    // A blank sheet, read both ways a page comes: a file and a hand-over.
    QImage blank(1200, 800, QImage::Format_RGB32);
    blank.fill(Qt::white);
    const QString empty = folder.filePath(u"bos.png"_s);
    ASSERT_TRUE(blank.save(empty));
    for (const bool handedOver : {false, true}) {
        SCOPED_TRACE(handedOver ? "hand-over" : "file");
        if (handedOver)
            window->KimlikTarandi(u":ON:"_s + empty);
        else
            window->TaraAlgila(empty);
        EXPECT_TRUE(edit("EDIT_SOYADI")->text().isEmpty());
        EXPECT_TRUE(edit("EDIT_KIMLIKID")->text().isEmpty());
        EXPECT_FALSE(grid->selectionModel()->hasSelection());
        EXPECT_FALSE(grid->currentIndex().isValid());
        EXPECT_EQ(rowCount(), rows);
        EXPECT_TRUE(window->findChild<QPlainTextEdit*>(u"MemoLog"_s)
                        ->toPlainText()
                        .trimmed()
                        .endsWith(u"kayıt yapılmadı."_s));
    }
}

TEST_F(DeskReadingTest, OtomatikFormaGonderTransfersEachReadPage) {
    QList<int> targets;
    window->transfer = [&targets](int target) { targets.append(target); };
    testkit::PageRecord expected;
    window->TaraAlgila(pageFile(u"PASAPORT"_s, 11, &expected));
    EXPECT_TRUE(targets.isEmpty());

    app->settings.OkuyuncaOtomatikFormaGonder = true;
    window->TaraAlgila(pageFile(u"PASAPORT"_s, 12, &expected));
    expectBoxesHold(expected);
    EXPECT_EQ(targets, QList<int>{1});
}

} // namespace vardelto::test
