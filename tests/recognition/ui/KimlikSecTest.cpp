// The kind choice form: its texts, list, preselection, pick-only or free text, the scan beside it,
// and what "Devam" and "Vazgeç" answer.
#include "recognition/ui/KimlikSec.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vardelto;

namespace {

// Builds the form's input. The preselected kind stands at index 3, so a form that merely showed
// its first entry would fail the test of the list.
DocumentKindQuestion question(bool freeText, bool withPage) {
    DocumentKindQuestion q;
    q.kinds = {"TC Nüfus Cüzdanı-Ön Yüz",
               "TC Nüfus Cüzdanı-Arka Yüz",
               "PASAPORT",
               "TANIMSIZ",
               "Ehliyet",
               "Ehliyet Arka"};
    q.preselected = "TANIMSIZ";
    q.freeText = freeText;
    // Without a scan the page is left as the question was constructed, and the form is expected to
    // hide the picture label.
    if (withPage) {
        q.page = QImage(1240, 874, QImage::Format_RGB32);
        q.page.fill(Qt::gray);
    }
    return q;
}

// Finds a widget by type and object name. An ASSERT macro cannot be used in a function that
// returns a value, so a missing widget is reported by name and null is still returned.
template <typename T> T* child(QWidget& form, const char* name) {
    T* widget = form.findChild<T*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

} // namespace

TEST(KimlikSec, ShowsTheListWithTANIMSIZChosenAndTheScanBesideIt) {
    TFKimlikSec form(question(false, true));
    EXPECT_EQ(form.objectName(), "FKimlikSec");
    EXPECT_EQ(form.windowTitle(), "Kimlik Seçimi");
    EXPECT_EQ(child<QLabel>(form, "Label1")->text(),
              "Lütfen okunacak kimliği seçiniz veya yazınız");
    QComboBox* kinds = child<QComboBox>(form, "cbKimlik");
    ASSERT_EQ(kinds->count(), 6);
    EXPECT_EQ(kinds->itemText(0), "TC Nüfus Cüzdanı-Ön Yüz");
    EXPECT_EQ(kinds->itemText(5), "Ehliyet Arka");
    EXPECT_EQ(kinds->currentText(), "TANIMSIZ");
    EXPECT_FALSE(kinds->isEditable()) << "list entries only";
    QLabel* scan = child<QLabel>(form, "IMAGE_TEMP");
    EXPECT_FALSE(scan->isHidden());
    const QPixmap shown = scan->pixmap();
    EXPECT_FALSE(shown.isNull());
    // The page is 1240 by 874 pixels; whatever the label's size, the picture shown must not exceed
    // it in either direction.
    EXPECT_LE(shown.width(), scan->width());
    EXPECT_LE(shown.height(), scan->height());
    EXPECT_EQ(child<QPushButton>(form, "bbDevam")->text(), "Devam");
    EXPECT_EQ(child<QPushButton>(form, "bbVazgec")->text(), "Vazgeç");
}

TEST(KimlikSec, DevamTakesTheChoiceAndVazgecNothing) {
    TFKimlikSec form(question(false, true));
    // Index 4 is "Ehliyet", one past the preselected entry, so the answer below cannot come from
    // the preselection.
    child<QComboBox>(form, "cbKimlik")->setCurrentIndex(4);
    child<QPushButton>(form, "bbDevam")->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.chosenKind(), "Ehliyet");

    // A new form is needed because the first one already holds the result Accepted.
    TFKimlikSec cancelled(question(false, true));
    child<QPushButton>(cancelled, "bbVazgec")->click();
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
}

TEST(KimlikSec, TeachingLetsANewNameBeTypedWithoutTheScan) {
    TFKimlikSec form(question(true, false));
    QComboBox* kinds = child<QComboBox>(form, "cbKimlik");
    EXPECT_TRUE(kinds->isEditable());
    EXPECT_TRUE(child<QLabel>(form, "IMAGE_TEMP")->isHidden());
    // The typed name is not among the six kinds, so chosenKind() has to return the edited text and
    // not a list entry.
    kinds->setEditText("Otel Kartı");
    child<QPushButton>(form, "bbDevam")->click();
    EXPECT_EQ(form.chosenKind(), "Otel Kartı");
}
