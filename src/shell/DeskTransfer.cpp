/*
 * Builds a TransferDriver around a set of hooks, through which it reaches the register, the
 * archive stamp, the hotel dialog, the person chooser and the clipboard. The hooks keep references
 * to the app, the module and the record, so all three must outlive this object. A transfer then
 * goes straight to the driver, which calls back into the hooks as it needs them. The mapping file
 * is read once at the end of construction and again on each reloadMapping.
 */
#include "shell/DeskTransfer.h"

#include "core/AppContext.h"
#include "fields/ShownRecord.h"
#include "hotel/HotelConnection.h"
#include "hotel/ui/TFAktar.h"
#include "records/archive/CopyStamp.h"
#include "records/register/RegisterColumns.h"
#include "records/register/RegisterModule.h"
#include "records/register/RegisterTable.h"
#include "records/register/TransferCount.h"
#include "shell/PersonChoice.h"
#include "transfer/TargetMapping.h"
#include "transfer/TransferDriver.h"
#include "transfer/X11KeyInjector.h"
#include "transfer/X11TargetDesktop.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

namespace vardelto {

namespace {

std::optional<ControlMapping> mappingRows(const QString& file) {
    if (file.isEmpty() || !QFile::exists(file))
        return std::nullopt;
    return readMappingFile(file);
}

// The stored row of the shown record under its columns' names.
std::optional<ColumnValues> storedColumns(RegisterModule& module, const ShownRecord& record) {
    bool isNumber = false;
    // An empty or non-numeric id leaves isNumber false, so such a record gives nothing instead of
    // being looked up under 0.
    const int id = record.fields().text(u"EDIT_KIMLIKID").trimmed().toInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    const std::optional<RegisterRow> row = readStoredRow(module.DB(), id);
    if (!row)
        return std::nullopt;
    const auto columns = registerColumns();
    ColumnValues values;
    // Names and values are paired by position, so registerColumns must list the columns in the
    // row's order and have at least as many.
    for (qsizetype i = 0; i < row->size(); ++i)
        values.append({columns[i].columnName(), row->at(i)});
    return values;
}

} // namespace

DeskTransfer::DeskTransfer(AppContext& app, RegisterModule& module, ShownRecord& record,
                           QWidget* window, Hooks hooks)
    : m_app(app)
    , m_desktop(std::make_unique<X11TargetDesktop>())
    , m_injector(std::make_unique<X11KeyInjector>()) {
    TransferHooks driverHooks;
    driverHooks.readMapping = mappingRows;
    driverHooks.countTransfer = [&module, &record] {
        countTransfer(module.DB(), record.fields().text(u"EDIT_KIMLIKID").toInt());
    };
    driverHooks.stampCopies = [&app, &record] { KopyadirDamgasiVur(app, record); };
    driverHooks.databaseTransfer = [&app, &module, &record, window, hooks] {
        // A missing hook counts as success; a failed save ends the transfer before the hotel
        // database is opened.
        if (hooks.keepCorrections && !hooks.keepCorrections())
            return false;
        HotelConnection hotel(app);
        // A database that cannot be reached ends the transfer before the dialog.
        hotel.open();
        TFAktar dialog(hotel, record.fields(), &module.DB(), window);
        if (hooks.printCard)
            dialog.setCardPrinter(hooks.printCard);
        dialog.exec();
        return dialog.cardWritten();
    };
    // Typed corrections are saved first, so the row read back from the register already holds
    // them.
    driverHooks.storedRecord = [&module, &record, hooks]() -> std::optional<ColumnValues> {
        if (hooks.keepCorrections && !hooks.keepCorrections())
            return std::nullopt;
        return storedColumns(module, record);
    };
    driverHooks.choosePerson = personChooser(app.settings, window);
    driverHooks.copyToClipboard = [](const QString& text) {
        QGuiApplication::clipboard()->setText(text);
    };
    // The driver is given the desktop and the injector by reference; both are declared before
    // m_driver in the class and so are destroyed after it.
    m_driver = std::make_unique<TransferDriver>(app, record.fields(), *m_desktop, *m_injector,
                                                std::move(driverHooks));
    m_driver->sendKeys.message = [&app](const QString& text) { app.dialogs.ShowMessage(text); };
    reloadMapping();
}

// Defined here because the unique_ptr members need their complete types to delete them, and the
// header only declares those.
DeskTransfer::~DeskTransfer() = default;

void DeskTransfer::BaskaFormaAktar(int Yontem) {
    m_driver->BaskaFormaAktar(Yontem);
}

// When the path is empty or the file is gone, the driver keeps the rows it already has.
void DeskTransfer::reloadMapping() {
    if (std::optional<ControlMapping> rows = mappingRows(m_app.settings.KimlikAktarIni))
        m_driver->VLE = std::move(*rows);
}

} // namespace vardelto
