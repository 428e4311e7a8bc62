#pragma once

#include "transfer/ControlSending.h"
#include "transfer/TargetMapping.h"
#include "transfer/TemplateFill.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace vardelto {

struct AppContext;
class FieldSet;

// The control mapping of a target window (VLE): a field's short name ("ADI", "PASS_UYRUK") and
// the control's class, one blank and its path («text 2;1;4»), or an empty value.
using ControlMapping = MappingList;

// What the driver asks of the program around it.
struct TransferHooks {
    // A mapping file's rows; nothing when the file does not exist.
    std::function<std::optional<ControlMapping>(const QString& file)> readMapping;
    // "AKTARILDI" raised by one on the shown record's stored row.
    std::function<void()> countTransfer;
    // The copy stamp on the record's archived images (KopyadirDamgasiVur).
    std::function<void()> stampCopies;
    // The hotel database's transfer dialog (VeritabaninaAktar), when no window is found; true
    // when it wrote the guest card. A connection that cannot be opened raises its error.
    std::function<bool()> databaseTransfer;
    // The shown record's stored row (corrections saved first), its columns in the table's
    // order: what the key-sequence template is filled from. Nothing when it is not stored.
    std::function<std::optional<ColumnValues>()> storedRecord;
    // The web script onto the clipboard, so it can be pasted by hand.
    std::function<void(const QString& text)> copyToClipboard;
    // The person whose template is typed (0 to 4), the preset chosen at first, when the settings
    // ask for the choice; nothing when the question was closed without a choice.
    std::function<std::optional<int>(int preset)> choosePerson;
};

// The transfer of the shown record into the front-office program (BaskaFormaAktar): the target
// window found and brought forward, the record sent by the method in force, the transfer
// counted and the copy stamp. A transfer that is not whole (an error raised by a method, a
// mapped control that could not be reached, a template typed only in part) ends with an error
// naming what is missing, uncounted and unstamped; one the hotel database did not take ends
// on the status line, unstamped. Holds the mapping of the window found last and the template's
// chosen person.
class TransferDriver {
public:
    TransferDriver(AppContext& app, FieldSet& fields, TargetDesktop& desktop, KeyInjector& injector,
                   TransferHooks hooks);

    // Yontem chooses the template pair of the key-sequence method: 0 "Aktar", 1 "Aktar 2".
    void BaskaFormaAktar(int Yontem);

    // Messages, input draining and clock of the typing; tests give their own.
    SendKeysOptions sendKeys;
    // The mapping list, loaded at start, after the target-window dialog and at every transfer.
    ControlMapping VLE;

private:
    struct Target {
        TargetWindow window = 0;
        QString name; // N: the title and class, or the class alone
    };

    Target TargetBul();
    void bringForward(TargetWindow W);
    void loadMapping(const QString& file);
    void passportBirthPlace();
    // What the method left undone, for the person to read; empty when the record went whole.
    QString runMethod(TargetWindow W, const QString& N, int Yontem);
    // The fields whose control could not be reached, by their captions.
    QStringList FocusAndSend(TargetWindow W, ControlSender& sender);
    bool SirasinaGoreSec(TargetControl* C, const QString& box, const QString& T);
    bool TusDiziniIleAktar(int Yontem);
    void WebeJScriptIleAktar(TargetWindow W);
    void copyStamp();
    ControlSender controlSender();
    QString mappingOf(const QString& name) const;

    AppContext& m_app;
    FieldSet& m_fields;
    TargetDesktop& m_desktop;
    KeyInjector& m_injector;
    TransferHooks m_hooks;
    int m_chosenPerson = 0; // TusDiziniIcinSecilenKisi, kept until the program ends
};

// A mapping value's path: the text after the class and its blank (all of it when there is no
// blank); a class never ends in a blank, a role name may hold one ("push button").
QString mappingPath(const QString& value);

} // namespace vardelto
