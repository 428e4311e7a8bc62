#pragma once

#include "DocumentKinds.h"

// The printed captions of the kinds, one set per language of a document.
namespace vardelto::docgen {

LabelSet turkishPassportLabels();
LabelSet germanCardLabels();
LabelSet flemishCardLabels();
LabelSet frenchCardLabels();
LabelSet walloonCardLabels();
LabelSet dutchCardLabels();
LabelSet swissCardLabels();

} // namespace vardelto::docgen
