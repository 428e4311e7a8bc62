#include "shell/DeskTransfer.h"

#include "core/AppContext.h"
#include "fields/ShownRecord.h"
#include "hotel/HotelConnection.h"
#include "hotel/ui/TFAktar.h"
#include "records/archive/CopyStamp.h"
#include "records/register/RegisterModule.h"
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
        if (hooks.keepCorrections && !hooks.keepCorrections())
            return;
        HotelConnection hotel(app);
        TFAktar dialog(hotel, record.fields(), &module.DB(), window);
        if (hooks.printCard)
            dialog.setCardPrinter(hooks.printCard);
        dialog.exec();
    };
    driverHooks.choosePerson = personChooser(app.settings, window);
    driverHooks.copyToClipboard = [](const QString& text) {
        QGuiApplication::clipboard()->setText(text);
    };
    m_driver = std::make_unique<TransferDriver>(app, record.fields(), *m_desktop, *m_injector,
                                                std::move(driverHooks));
    m_driver->sendKeys.message = [&app](const QString& text) { app.dialogs.ShowMessage(text); };
    reloadMapping();
}

DeskTransfer::~DeskTransfer() = default;

void DeskTransfer::BaskaFormaAktar(int Yontem) {
    m_driver->BaskaFormaAktar(Yontem);
}

void DeskTransfer::reloadMapping() {
    if (std::optional<ControlMapping> rows = mappingRows(m_app.settings.KimlikAktarIni))
        m_driver->VLE = std::move(*rows);
}

} // namespace vardelto
