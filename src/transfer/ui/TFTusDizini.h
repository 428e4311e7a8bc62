#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace vardelto {

class X11KeyRecorder;

// "Tuş Dizini Oluştur": records a key-sequence template while the person walks through the
// front-office form. Tab, Enter, Space and Backspace pressed anywhere on the desktop become
// their codes in Memo2; "Ekle" adds the placeholder of the column chosen in ComboBox1. The
// person copies the text into a template setting; the form stores nothing. The recording runs
// from "Başlat" until the form is closed, which destroys it.
class TFTusDizini final : public QWidget {
    Q_OBJECT

public:
    explicit TFTusDizini(QWidget* parent = nullptr);
    ~TFTusDizini() override;

    // The open recorder raised, or a new one shown; it does not block the window.
    static TFTusDizini* showRecorder(QWidget* parent);

    // Where the start's notices go; a message box when not set.
    void setMessageSink(std::function<void(const QString& text)> message);

    // One key press, by Windows virtual key: its code appended to the sequence.
    void DllMessage(std::uint8_t virtualKey);

    void Button1Click(); // "Başlat"
    void Button3Click(); // "Temizle"
    void Button4Click(); // "Ekle"

    bool isRecording() const;

private:
    void append(const QString& code);

    QPlainTextEdit* m_memo1;
    QPlainTextEdit* m_memo2;
    QComboBox* m_columns;
    QPushButton* m_start;
    QPushButton* m_close;
    QPushButton* m_clear;
    QPushButton* m_add;
    std::function<void(const QString& text)> m_message;
    std::unique_ptr<X11KeyRecorder> m_recorder; // none until "Başlat"
};

} // namespace vardelto
