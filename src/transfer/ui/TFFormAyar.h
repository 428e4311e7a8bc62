#pragma once

#include "core/SettingKeys.h"
#include "transfer/TargetDesktop.h"
#include "transfer/TargetMapping.h"

#include <QCursor>
#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QRadioButton;
class QTableWidget;

namespace vardelto {

struct AppContext;
class HighlightFrame;

// "Form Ayarla": the person picks a field in the list and drags the cross-hair onto the control
// of the front-office window that should receive it. The list is a working copy of the chosen
// form's mapping file; only "Kaydet" writes the file and the window's title and class.
class TFFormAyar final : public QDialog {
    Q_OBJECT

public:
    TFFormAyar(AppContext& app, TargetDesktop& desktop, QWidget* parent = nullptr);
    ~TFFormAyar() override;

    // The chosen form: 1 or 2.
    int formNo() const;
    // The list as shown.
    MappingList mapping() const;
    int currentRow() const;

    void RGFormNoClick();
    void VLESelectCell(int row);
    void kaydet();
    void Button1Click();
    void cbWebeAktarClick();

    // The drag's three steps (the cross-hair's mouse down, move and up).
    void startDrag();
    void dragMoved(QPoint screenPoint);
    void dropAt(QPoint screenPoint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void fillList(const MappingList& lines);
    void setRowValue(int row, const QString& value);
    void highlight(const TargetAtPoint& target);
    void removeHighlight();
    SettingId titleKey() const;
    SettingId classKey() const;

    AppContext& m_app;
    TargetDesktop& m_desktop;
    TargetWindow m_window = 0; // the top-level window of the last accepted drop
    // The control highlighted during a drag (none when its window is 0).
    TargetAtPoint m_oldTarget;
    QCursor m_myCursor;
    bool m_dragging = false;
    std::unique_ptr<HighlightFrame> m_frame;

    QLabel* Image1 = nullptr;
    QRadioButton* m_formOne = nullptr;
    QRadioButton* m_formTwo = nullptr;
    QLabel* AnaPencereAdi = nullptr;
    QLabel* AnaPencereTipi = nullptr;
    QLabel* ClassNameLabel = nullptr;
    QLabel* KoordinatLabel = nullptr;
    QLabel* LMesaj = nullptr;
    QCheckBox* cbWebeAktar = nullptr;
    QTableWidget* VLE = nullptr;
};

} // namespace vardelto
