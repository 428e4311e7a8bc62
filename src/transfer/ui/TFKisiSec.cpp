/*
 * Offers five radio buttons captioned from the settings and hands back the index taken, or
 * nothing. A click on an item, or the button with an item checked, goes through take, which stores
 * the index and closes the dialog. The function made by chooser builds and runs a new dialog at
 * each call.
 */
#include "transfer/ui/TFKisiSec.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vardelto {

TFKisiSec::TFKisiSec(const Settings& settings, int preset, QWidget* parent)
    : QDialog(parent)
    , m_group(new QGroupBox(settings.LutfenAktarimYapilacakKisiyiSecinizStr, this))
    , m_items(new QButtonGroup(this))
    , m_continue(new QPushButton(QStringLiteral("Devam"), this)) {
    setObjectName(QStringLiteral("FKisiSec"));
    setWindowTitle(QStringLiteral("Aktarım İçin Tuş Dizini Seçin"));

    m_group->setObjectName(QStringLiteral("RGSecim"));
    auto* itemsLayout = new QVBoxLayout(m_group);
    const QString captions[] = {settings.Kisi1Str, settings.Kisi2Str, settings.Kisi3Str,
                                settings.Kisi4Str, settings.Kisi5Str};
    for (int item = 0; item < 5; ++item) {
        auto* button = new QRadioButton(captions[item], m_group);
        button->setObjectName(QStringLiteral("RGSecim%1").arg(item + 1));
        // Checking the preset sends no idClicked, so it is not taken yet: closing the dialog now
        // still gives no result.
        button->setChecked(item == preset);
        m_items->addButton(button, item);
        itemsLayout->addWidget(button);
    }
    // A person's click, or an arrow key moving the choice, takes the item.
    connect(m_items, &QButtonGroup::idClicked, this, [this](int item) { take(item); });

    m_continue->setObjectName(QStringLiteral("BtnDevam"));
    m_continue->setDefault(true);
    connect(m_continue, &QPushButton::clicked, this, [this] {
        if (m_items->checkedId() >= 0)
            take(m_items->checkedId());
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_continue);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_group);
    layout->addLayout(buttons);
}

void TFKisiSec::take(int item) {
    // Stored before accept() ends exec(), since the chooser reads it right after.
    m_chosen = item;
    accept();
}

ChoosePerson TFKisiSec::chooser(const Settings& settings, QWidget* parent) {
    // Becomes null if the parent is destroyed before the function is called, and the dialog then
    // opens without one. The settings are held by reference, so they must outlive the returned
    // function.
    QPointer<QWidget> owner(parent);
    return [&settings, owner](int preset) -> std::optional<int> {
        TFKisiSec dialog(settings, preset, owner);
        dialog.exec();
        return dialog.chosen();
    };
}

} // namespace vardelto
