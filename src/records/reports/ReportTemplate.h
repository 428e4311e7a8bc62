#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

namespace vardelto {

// The values one printout fills in: single fields, the listed rows and the images.
struct ReportValues {
    QHash<QString, QString> fields;
    QList<QHash<QString, QString>> rows;
    QHash<QString, QImage> images; // by name, shown through <img src="image:NAME">
};

// Fills an HTML template: "{{NAME}}" becomes the field's text, HTML-escaped (quotes and apostrophes
// included) so that a value is always printed as text; a block "{{#ROWS}}…{{/ROWS}}" is repeated
// once per row with that row's fields. Names are compared without regard to case; an unknown name
// prints nothing.
QString fillTemplate(const QString& html, const ReportValues& values);

} // namespace vardelto
