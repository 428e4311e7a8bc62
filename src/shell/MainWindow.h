#pragma once

#include "recognition/ShownRecord.h"

#include <QMainWindow>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QTableWidget;

namespace vardelto {

struct AppContext;
class TesseractEngine;

// The first form of the main window: pick an image, see the page, its text and the record.
class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(AppContext& app, QWidget* parent = nullptr);
    ~MainWindow() override;

private:
    void readImageFile();
    void showRecord();

    AppContext& m_app;
    ShownRecord m_record;
    std::unique_ptr<TesseractEngine> m_engine;
    QLabel* m_image = nullptr;
    QPlainTextEdit* m_plainText = nullptr;
    QPlainTextEdit* m_words = nullptr;
    QTableWidget* m_recordTable = nullptr;
};

} // namespace vardelto
