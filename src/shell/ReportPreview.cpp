/*
 * Shows a document in Qt's modal print preview and prints it afresh onto the preview's printer
 * each time the dialog requests a paint.
 */
#include "shell/ReportPreview.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

namespace vardelto {

void showReportPreview(QTextDocument& document, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&document](QPrinter* target) { document.print(target); });
    dialog.exec();
}

} // namespace vardelto
