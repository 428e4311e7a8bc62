#pragma once

#include "core/DataFolder.h"
#include "core/Dialogs.h"
#include "recognition/FieldSet.h"
#include "recognition/RecognitionContext.h"
#include "records/IniStore.h"

#include <QMainWindow>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QTableWidget;

namespace vardelto {

class TesseractEngine;

// The first form of the main window: pick an image, see the page, its text and the record.
class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(DataFolder home, Dialogs& dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

private:
    void readImageFile();
    void showRecord();

    DataFolder m_home;
    Dialogs& m_dialogs;
    IniStore m_ini;
    FieldSet m_fields;
    RecognitionContext m_context;
    std::unique_ptr<TesseractEngine> m_engine;
    QLabel* m_image = nullptr;
    QPlainTextEdit* m_plainText = nullptr;
    QPlainTextEdit* m_words = nullptr;
    QTableWidget* m_record = nullptr;
};

} // namespace vardelto
