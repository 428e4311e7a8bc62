#pragma once

#include "ocr/TesseractEngine.h"

#include <memory>

namespace vardelto {

struct AppContext;

// "Sistem"/"Tessdata Path": the first folder found that holds language models is its default,
// so the first run writes it into the settings and an edited value wins afterwards. Throws
// VardeltoError when no folder holds any model.
QString GetTessdataPath(AppContext& app);

// The page engine for the language of the settings record ("OCR"/"VarsayilanDil", e.g.
// "Turkish"). It is not loaded yet: the models load on the first reading and stay. Throws
// VardeltoError when the configured folder does not exist.
std::unique_ptr<TesseractEngine> OcrEngineOlustur(AppContext& app);

// UnloadSettings: the engine lets go of its models (and with them every parameter it keeps);
// run when the main window closes.
void UnloadSettings(OcrEngine& engine);

} // namespace vardelto
