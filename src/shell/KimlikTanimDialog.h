#pragma once

#include "definitions/ZoneKindEditor.h"

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;
class QWidget;

namespace vardelto {

struct AppContext;
class ZoomImageView;

// The structured editor of machine-readable-zone kinds (BarkodluKimlikTanim.cfg): the kinds in
// a list with "Yeni Ekle", "Kopyala", "Yapıştır", "Çoğalt" and "Sil", the selected kind's
// reference text and its field, defaults and pattern tables as grids of "Başlık" and "Değer".
// Every change is written to the file at once; the grids always show the file. A sample card
// can be opened beside them.
class TFKimlikTanim final : public QDialog {
    Q_OBJECT

public:
    // fileName: the zone kinds' file.
    TFKimlikTanim(AppContext& app, const QString& fileName, QWidget* parent = nullptr);

    ZoneKindEditor& editor() { return m_editor; }
    // The kind shown; empty when none is selected.
    QString selectedKind() const;
    void selectKind(const QString& kind);
    // The grid of a table.
    QTableWidget* grid(ZoneKindSection which) const;
    // Loads a picture file into the sample view and shows it; false when it cannot be read.
    bool showSample(const QString& fileName);

private:
    void fillKinds(const QString& selected);
    void showKind();
    void fillGrid(ZoneKindSection which);
    void rowEdited(ZoneKindSection which, int row);
    void deleteRow(ZoneKindSection which);
    void updateMenu();

    AppContext& m_app;
    ZoneKindEditor m_editor;
    QListWidget* m_kinds;
    QLabel* m_heading;
    QLineEdit* m_reference;
    QTableWidget* m_grids[3] = {};
    QWidget* m_picturePanel;
    ZoomImageView* m_picture;
    QAction* m_copy = nullptr;
    QAction* m_paste = nullptr;
    QAction* m_duplicate = nullptr;
    QAction* m_delete = nullptr;
    bool m_filling = false; // grids and list being filled by the program, not edited
};

} // namespace vardelto
