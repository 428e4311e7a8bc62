#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QDateEdit;
class QMenu;
class QSettings;
class QTabBar;
class QTableView;
class QTextDocument;

namespace vardelto {

struct AppContext;
class ArchiveImages;
class ArchiveImagesOnDisk;
struct ListState;
class RecordKeeping;
class RegisterListModel;
class RegisterModule;

// The list area below the record: the date range and its menu, "Listele", the exit-tracking
// tabs and "Çıkış Tarih Belirle", "Yazdır", the grid of listed rows with their colours and its
// pop-up menu, the column layout kept per user, the printouts and the Excel export. Every
// command goes through the runner the window hands in, which shows the errors.
class RegisterListPanel final : public QWidget {
    Q_OBJECT

public:
    // Runs a command and shows a VardeltoError it raises; nothing escapes it.
    using Runner = std::function<void(const std::function<void()>&)>;

    // archive may be null: the card's images then load through the image archive on disk.
    RegisterListPanel(AppContext& app, RegisterModule& module, RecordKeeping& keeping,
                      ArchiveImages* archive, Runner run, QWidget* parent = nullptr);
    ~RegisterListPanel() override;

    // The filter or colour toggles of the command bar changed: the list is read again.
    void refresh();
    // The rows the grid shows, for the status after clearing the screen.
    int listedRows() const;
    QTableView* grid() const { return m_grid; }

    // "Yazdır" of the command bar: the registration card of the current row; design opens the
    // template in the editor instead of the preview.
    void SBYazClick(bool design = false);
    // "Çıktı Dizaynı": the card's template in the editor.
    void SBYazdirDesignClick();
    // "Yazdır" under the list: the listed rows in the print preview, with the printer choice.
    void cxButton1Click();
    // "Kaydı Sil / Geri Al": the row's mark flipped; a deleted row leaves the list at once,
    // the shown record's own too (the screen is cleared for it).
    void KaydSil1Click();
    // No row shown as chosen (the shown record has none).
    void clearChosenRow();
    // "Görünümü Kaydet": the column layout is stored for this user.
    void GrnmKaydet1Click();
    // "Excel'e Gönder".
    void ExceleGnder1Click();
    // The date edits and the tabs read again from the list's state, after the window set it.
    void showListState();
    // The show step: the stored column layout applied, then the exit-tracking column as the
    // settings say.
    void restoreLayout();

    // The print password's gate; lets every printout through until passwords exist.
    std::function<bool()> printAllowed = [] { return true; };
    // Where the column layout is kept: the user's own settings unless a test says otherwise.
    std::function<std::unique_ptr<QSettings>()> layoutStore;
    // The save box of the export; an empty text when the person cancels.
    std::function<QString()> askExcelFile;
    // Opens a template in the person's editor.
    std::function<void(const QString& path)> openInDesigner;
    // Shows a printout's preview.
    std::function<void(QTextDocument& document)> showPreview;

private:
    void run(const std::function<void()>& work);
    QWidget* buildBar();
    void buildGrid();
    void buildPopup();
    void rangeChosen(const std::function<void(ListState&)>& choose);
    // The person moved to a row: it becomes the current row and is shown.
    void rowChosen(int row);
    void followCurrentRow(int row);
    void showColumnMenu(const QPoint& at);
    // The check-out column belongs to exit tracking alone.
    void showExitColumn();

    AppContext& m_app;
    RegisterModule& m_module;
    RecordKeeping& m_keeping;
    std::unique_ptr<ArchiveImagesOnDisk> m_ownArchive;
    ArchiveImages* m_archive;
    Runner m_run;

    QDateEdit* m_dtp1 = nullptr;
    QDateEdit* m_dtp2 = nullptr;
    QWidget* m_exitGroup = nullptr;
    QTabBar* m_tabs = nullptr;
    QTableView* m_grid = nullptr;
    QMenu* m_popup = nullptr;
    RegisterListModel* m_model = nullptr;
    bool m_following = false; // the grid follows the register's current row
};

} // namespace vardelto
