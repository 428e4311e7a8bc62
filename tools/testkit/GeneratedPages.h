#pragma once

#include "docgen/DocGen.h"
#include "docgen/DocumentRenderer.h"
#include "ocr/TesseractEngine.h"

#include <QJsonArray>
#include <QStringList>

namespace vardelto::testkit {

// One engine for the whole test binary: loading the models is the slow part.
TesseractEngine& sharedEngine();

// A generated page of a kind for a sample holder, its zone drawn as `drawing` says.
docgen::GeneratedDocument generatedPage(const QString& kind, quint32 seed, int dpi = 300,
                                        const docgen::Degradation& degradation = {},
                                        const docgen::ZoneDrawing& drawing = {});

// A page of a kind for a sample holder printing the given zone lines instead of its own (a
// zone no generator would make: wrong check digits, letters of no holder).
docgen::RenderedPage pageWithZone(const QString& kind, const QStringList& zone, int dpi = 300);

// The printed values of a page (names, numbers, dates …), from its ground truth.
QStringList printedValues(const docgen::GeneratedDocument& page);

// The share of values that occur in the text, blanks and line breaks counting alike.
double shareFound(const QStringList& values, const QString& text);

} // namespace vardelto::testkit
