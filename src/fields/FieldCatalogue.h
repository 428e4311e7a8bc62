#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace vardelto {

// The part of the main window a field sits on.
enum class FieldPage { Front, Back, Visitor, Diagnostic };

// The boxes that hold the fields, in screen order.
enum class FieldGroup { Identity, FrontImage, Stay, Registry, Extra, BackImage, Visitor, Sink };

struct FieldGroupInfo {
    FieldGroup group;
    FieldPage page;
    QString caption;    // the box's caption exactly as shown; empty for boxes without one
    QString objectName; // the box widget's name, which language files and the fault count use
};

struct FieldInfo {
    QString name;        // the edit box's name, e.g. EDIT_ADI; also the key in every file
    QString caption;     // the caption label's text, blanks kept
    FieldGroup group;    // the box the field sits in
    QString initialText; // the text after the screen is emptied
    QString mirror;      // the field that copies this one's text both ways, or empty
};

// Every field of the identity record in screen order.
const QList<FieldInfo>& fieldCatalogue();

// The caption a person reads beside a field: its caption, except where that caption only made
// sense beside another box or was never given, which get a caption of their own.
QString fieldLabel(const FieldInfo& field);

// Every field box in screen order.
const QList<FieldGroupInfo>& fieldGroups();

// The description of one field box.
const FieldGroupInfo& groupInfo(FieldGroup group);

// The caption of a page of the main window ("&1 Ön Yüz", "&2 Arka Yüz"); empty when it has none.
QString pageCaption(FieldPage page);

// The catalogue position of a field, names compared without regard to case; -1 when unknown.
int fieldIndex(QStringView name);

// The catalogue entry of a field, names compared without regard to case; nullptr when unknown.
const FieldInfo* findField(QStringView name);

// The name with a–z upper-cased and nothing else changed: names compare equal by this key.
QString fieldNameKey(QStringView name);

} // namespace vardelto
