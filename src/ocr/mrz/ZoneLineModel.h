#pragma once

#include <QRect>
#include <QString>

struct Pix;

namespace vardelto::mrz {

// The Tesseract model trained on real zone lines ("mrz.traineddata"): the folder it was
// installed in, or empty when it is not there.
QString zoneLineModelFolder();

// Reads one zone line of a grey page, its characters standing in `lineBox` `markHeight` pixels
// tall, with the model: the zone alphabet only, blanks left out. The model loads at the first
// call and stays. Empty when the model is missing or reads nothing.
QString readLineWithModel(Pix* grey, const QRect& lineBox, double markHeight);

} // namespace vardelto::mrz
