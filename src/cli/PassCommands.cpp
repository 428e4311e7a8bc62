#include "cli/PassCommands.h"

#include "app/DataModuleCreate.h"
#include "app/ReadingPipeline.h"
#include "cli/CliPageSources.h"
#include "cli/ConsoleText.h"
#include "cli/ReadingOutput.h"
#include "core/AppContext.h"
#include "core/Errors.h"
#include "fields/FieldChecks.h"
#include "fields/FieldRulesWiring.h"
#include "recognition/RecognitionDriver.h"
#include "recognition/RecognitionPass.h"
#include "records/register/RegisterModule.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace vardelto::cli {

namespace {

// Everything one command-line pass needs, made as the program makes it at start. With --save
// the register is opened and pages and records are kept as the program keeps them.
class PassSession {
public:
    PassSession(const CliArguments& arguments, Dialogs& dialogs, StatusSink& status)
        : m_app(DataFolder::locate(arguments.home), dialogs, status)
        , m_sources(m_app) {
        if (arguments.save)
            m_register = std::make_unique<RegisterModule>(m_app);
        DataModuleCreate(m_app, m_register.get());
        installFieldRules(m_record.fields(), m_app);
        // Nobody is there to pick the kind of a page that was not recognised.
        m_pipeline = std::make_unique<ReadingPipeline>(
            m_app, m_record, PipelineParts{m_register.get(), &m_sources, nullptr, true});
        // The window's fast-mode toggle starts as this setting says; here it stays so.
        m_pipeline->driver().toggles.HizliMod = m_app.settings.AcilistaHizliModAktif;
    }

    ShownRecord& record() { return m_record; }
    const Settings& settings() const { return m_app.settings; }
    RecognitionDriver& driver() { return m_pipeline->driver(); }

private:
    AppContext m_app;
    ShownRecord m_record;
    CliPageSources m_sources;
    std::unique_ptr<RegisterModule> m_register;
    std::unique_ptr<ReadingPipeline> m_pipeline;
};

void printPages(const CliArguments& arguments, const QList<PageReading>& pages,
                const FieldSet& fields, const Settings& settings) {
    const QStringList faulty = faultyFields(fields, fieldRuleSettings(settings));
    if (arguments.json) {
        print(stdout, QString::fromUtf8(QJsonDocument(readingsToJson(pages, fields, faulty))
                                            .toJson(QJsonDocument::Indented)));
    } else {
        print(stdout, readingsToText(pages, fields, faulty));
    }
}

// The exit code of a reading whose record was not saved: with --save, its faulty fields were
// not accepted, for nobody is there to answer the question.
constexpr int kNotSaved = 3;

// Runs a pass body inside a session; the program's errors end the command with 1. A record read
// but not saved is printed and ends the command with 3.
int inSession(const CliArguments& arguments,
              const std::function<int(PassSession&, QList<PageReading>&)>& body) {
    NonInteractiveDialogs dialogs;
    StderrStatusSink status;
    try {
        PassSession session(arguments, dialogs, status);
        QList<PageReading> pages;
        int code = body(session, pages);
        if (code == 0 && std::any_of(pages.begin(), pages.end(),
                                     [](const PageReading& page) { return page.notSaved; }))
            code = kNotSaved;
        if (code == 0 || code == kNotSaved)
            printPages(arguments, pages, session.record().fields(), session.settings());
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
