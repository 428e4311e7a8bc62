#include "cli/PassCommands.h"

#include "cli/CliPageSources.h"
#include "cli/ReadingOutput.h"
#include "core/AppContext.h"
#include "core/Errors.h"
#include "definitions/FieldRulesWiring.h"
#include "recognition/RecognitionDriver.h"
#include "recognition/ScreenSettings.h"
#include "recognition/ocr/OcrEngineLoader.h"
#include "records/DataModule.h"
#include "records/archive/ArchiveImagesOnDisk.h"
#include "records/register/DataModuleCreate.h"
#include "records/register/PassRecordsInRegister.h"
#include "records/register/RecordKeeping.h"
#include "records/register/RegisterModule.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <cstdio>
#include <functional>

namespace vardelto::cli {

namespace {

void print(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, bytes.size(), stream);
    std::fflush(stream);
}

// Everything one command-line pass needs, made as the program makes it at start. With --save
// the register is opened and pages and records are kept as the program keeps them.
class PassSession {
public:
    PassSession(const CliArguments& arguments, Dialogs& dialogs, StatusSink& status)
        : m_app(DataFolder::locate(arguments.home), dialogs, status)
        , m_archiveImages(m_app) {
        if (arguments.save) {
            m_register = std::make_unique<RegisterModule>(m_app);
            DataModuleCreate(m_app, *m_register);
            m_keeping =
                std::make_unique<RecordKeeping>(m_app, *m_register, m_record, &m_archiveImages);
            m_records = std::make_unique<PassRecordsInRegister>(m_app, *m_keeping);
        } else {
            createDataModule(m_app);
            m_records = std::make_unique<PassRecordsNotKept>();
        }
        EkranveEditAyarlari(m_app);
        installFieldRules(m_record.fields(), m_app);
        m_engine = OcrEngineOlustur(m_app);
        m_pass = std::make_unique<RecognitionPass>(m_app, m_record, *m_engine, m_records.get());
        // Nobody is there to pick the kind of a page that was not recognised.
        DecisionOptions decision = m_pass->decisionOptions();
        decision.OtomatikTaniFormu = false;
        m_pass->setDecisionOptions(decision);
        m_sources = std::make_unique<CliPageSources>(m_app);
        m_driver = std::make_unique<RecognitionDriver>(m_app, *m_pass, *m_records, *m_sources);
        // The window's fast-mode toggle starts as this setting says; here it stays so.
        m_driver->toggles.HizliMod = m_app.settings.AcilistaHizliModAktif;
    }

    ShownRecord& record() { return m_record; }
    RecognitionDriver& driver() { return *m_driver; }

private:
    AppContext m_app;
    ArchiveImagesOnDisk m_archiveImages;
    ShownRecord m_record;
    std::unique_ptr<RegisterModule> m_register;
    std::unique_ptr<RecordKeeping> m_keeping;
    std::unique_ptr<PassRecords> m_records;
    std::unique_ptr<TesseractEngine> m_engine;
    std::unique_ptr<RecognitionPass> m_pass;
    std::unique_ptr<CliPageSources> m_sources;
    std::unique_ptr<RecognitionDriver> m_driver;
};

void printPages(const CliArguments& arguments, const QList<PageReading>& pages,
                const FieldSet& fields) {
    if (arguments.json) {
        print(stdout,
              QString::fromUtf8(
                  QJsonDocument(readingsToJson(pages, fields)).toJson(QJsonDocument::Indented)));
    } else {
        print(stdout, readingsToText(pages, fields));
    }
}

// Runs a pass body inside a session; the program's errors end the command with 1.
int inSession(const CliArguments& arguments,
              const std::function<int(PassSession&, QList<PageReading>&)>& body) {
    NonInteractiveDialogs dialogs;
    StderrStatusSink status;
    try {
        PassSession session(arguments, dialogs, status);
        QList<PageReading> pages;
        const int code = body(session, pages);
        if (code == 0)
            printPages(arguments, pages, session.record().fields());
        return code;
    } catch (const VardeltoError& error) {
        print(stderr, error.text() + QLatin1Char('\n'));
        return 1;
    }
}

} // namespace

int runReadCommand(const CliArguments& arguments) {
    return inSession(arguments, [&arguments](PassSession& session, QList<PageReading>& pages) {
        for (qsizetype i = 0; i < arguments.files.size(); ++i) {
            const QString& file = arguments.files[i];
            if (!QFileInfo(file).isFile())
                Durdur(QStringLiteral("Resim dosyası bulunamadı: %1").arg(file));
            // A second file is the back of the first.
            const bool back = arguments.back || i > 0;
            session.record().showSide(back ? RecordSide::Back : RecordSide::Front);
            if (!session.driver().TaraAlgila(file))
                Durdur(QStringLiteral("Resim dosyası açılamadı: %1").arg(file));
            for (PageReading page : session.driver().lastPages()) {
                page.fileName = file;
                if (page.unreadable)
                    Durdur(QStringLiteral("%1: %2").arg(file, page.status));
                pages << page;
            }
        }
        return 0;
    });
}

int runScanCommand(const CliArguments& arguments) {
    return inSession(arguments, [](PassSession& session, QList<PageReading>& pages) {
        if (!session.driver().TaraAlgila())
            return 1; // the scanner's message is already on stderr
        pages = session.driver().lastPages();
        for (const PageReading& page : pages)
            if (page.unreadable)
                Durdur(page.status);
        return 0;
    });
}

} // namespace vardelto::cli
