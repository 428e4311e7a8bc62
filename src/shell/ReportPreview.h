#pragma once

class QTextDocument;
class QWidget;

namespace vardelto {

// The print preview of a printout, with the printer choice and printing; modal.
void showReportPreview(QTextDocument& document, QWidget* parent);

} // namespace vardelto
