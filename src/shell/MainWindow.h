#pragma once

#include "fields/ShownRecord.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QPlainTextEdit;
class QTableWidget;
class QTabWidget;

namespace vardelto {

struct AppContext;
class GuiPageSources;
class ReadingPipeline;
class RecognitionDriver;
class RegisterModule;
class WindowStatus;

// The first form of the main window: the scan command with its sources and switches, the pages,
// their text and the record, saving and clearing. The full ribbon comes later.
class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(AppContext& app, RegisterModule& module, WindowStatus& status,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // Scans (or reads param, an image file) as "&Tara" does.
    void TaraAlgila(const QString& param = {});
    // The program's arguments: an image file to read, or "ONYUZ"/"ARKAYUZ" and the file.
    void readStartArguments(const QStringList& arguments);

private:
    QAction* addCommand(const QString& objectName, const QString& caption, const QKeySequence& key,
                        std::function<void()> run);
    QAction* addToggle(const QString& objectName, const QString& caption, bool on);
    // Runs a command; the program's errors are shown, not raised.
    void run(const std::function<void()>& command);
    RecognitionDriver& driver();
    void showRecord();
    void showImages();
    void showStatus(const QString& text);

    AppContext& m_app;
    RegisterModule& m_module;
    ShownRecord m_record;
    std::unique_ptr<GuiPageSources> m_sources;
    std::unique_ptr<ReadingPipeline> m_pipeline;

    QAction* m_fromFile = nullptr;
    QAction* m_fromCamera = nullptr;
    QAction* m_imageOnly = nullptr;
    QAction* m_autoDetect = nullptr;
    QAction* m_fastMode = nullptr;
    QTabWidget* m_sides = nullptr;
    QLabel* m_frontImage = nullptr;
    QLabel* m_backImage = nullptr;
    QPlainTextEdit* m_plainText = nullptr;
    QPlainTextEdit* m_words = nullptr;
    QPlainTextEdit* m_log = nullptr;
    QTableWidget* m_recordTable = nullptr;
};

} // namespace vardelto
