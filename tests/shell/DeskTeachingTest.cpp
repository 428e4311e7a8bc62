// Teaching on the desk with the mouse: "Form Tanıt" names the definition and shows the reference
// box, a rectangle drawn on the shown page is dragged onto a field's box, read by the real
// engine into it and stored as the field's region.
#include "shell/DeskFixture.h"

#include "core/IniDocument.h"
#include "definitions/StandardRect.h"
#include "shell/TeachingDesk.h"
#include "shell/ZoomImageView.h"
#include "testkit/GeneratedPages.h"

#include <QAbstractScrollArea>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMouseEvent>

namespace vardelto::test {

using namespace Qt::StringLiterals;

class DeskTeachingTest : public DeskFixture {
protected:
    ZoomImageView* frontView() { return window->findChild<ZoomImageView*>(u"IMAGE_ON"_s); }

    // The viewport point over an image pixel of the front view.
    QPoint onView(QPointF imagePixel) {
        ZoomImageView* view = frontView();
        const QPointF origin = view->toImage(QPoint(0, 0));
        return ((imagePixel - origin) * view->zoom()).toPoint();
    }

    std::optional<QString> stored(const QString& section, const QString& key) {
        QFile file(app->settings.KimlikTanimIni);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return IniDocument::fromBytes(file.readAll()).value(section, key);
    }
};

TEST_F(DeskTeachingTest, ASelectionDraggedOntoAFieldIsReadIntoItAndTaught) {
    QAction* bbTanit = command("bbTanit");
    ASSERT_TRUE(bbTanit->isEnabled());
    ASSERT_TRUE(bbTanit->isCheckable());
    EXPECT_FALSE(bbTanit->isChecked());
    EXPECT_FALSE(edit("ERef")->isVisibleTo(window.get()));

    const docgen::GeneratedDocument page = testkit::generatedPage(u"TC Nüfus Cüzdanı-Ön Yüz"_s, 9);
    const QString surname = page.truth.value("record").toObject().value("EDIT_SOYADI").toString();
    QRect surnameBox;
    for (const QJsonValue item : page.truth.value("visibleItems").toArray()) {
        const QJsonArray box = item.toObject().value("box").toArray();
        if (item.toObject().value("text").toString() == surname)
            surnameBox =
                QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble())
                    .toAlignedRect();
    }
    ASSERT_FALSE(surnameBox.isNull());
    window->record().setImage(RecordSide::Front, page.image);

    dialogs.answerKindChoice(u"Elle Kart"_s);
    bbTanit->trigger();
    EXPECT_TRUE(bbTanit->isChecked());
    EXPECT_TRUE(edit("ERef")->isVisibleTo(window.get()));

    // The rectangle drawn round the surname with room to spare.
    QWidget* viewport = frontView()->viewport();
    const QRect around = surnameBox.adjusted(-20, -12, 60, 12);
    QTest::mousePress(viewport, Qt::LeftButton, {}, onView(around.topLeft()));
    QTest::mouseMove(viewport, onView(around.center()));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, onView(around.bottomRight()));
    const QRect selection = frontView()->selection();
    ASSERT_FALSE(selection.isNull());
    EXPECT_TRUE(selection.contains(surnameBox));

    // Dragged from inside the rectangle and let go over the surname's box.
    window->record().fields().setText(u"EDIT_SOYADI", QString());
    LabelledEdit* target = edit("EDIT_SOYADI");
    const QPoint overTarget = viewport->mapFromGlobal(target->mapToGlobal(target->rect().center()));
    ASSERT_EQ(QApplication::widgetAt(viewport->mapToGlobal(overTarget)), target);
    QTest::mousePress(viewport, Qt::LeftButton, {}, onView(selection.center()));
    // The viewport holds the mouse while the button is down: the move goes to it.
    QMouseEvent move(QEvent::MouseMove, overTarget, viewport->mapToGlobal(overTarget), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    auto* desk = window->findChild<TeachingDesk*>(u"TeachingDesk"_s);
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->oldTarget(), target) << "the box under the pointer is framed";
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, overTarget);
    EXPECT_EQ(desk->oldTarget(), nullptr);

    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();
    EXPECT_EQ(target->text(), surname);
    EXPECT_EQ(stored(u"Elle Kart"_s, u"EDIT_SOYADI"_s),
              standardRectText(standardRectFromPixels(selection, 300)));
    EXPECT_TRUE(frontView()->selection().isNull());

    // Up again: the reference box hides, nothing more is taught.
    bbTanit->trigger();
    EXPECT_FALSE(edit("ERef")->isVisibleTo(window.get()));
}

} // namespace vardelto::test
