#pragma once

#include <functional>
#include <optional>

class QWidget;

namespace vardelto {

struct Settings;

// The template transfer's person choice asked in "Aktarım İçin Tuş Dizini Seçin" over parent.
std::function<std::optional<int>(int preset)> personChooser(const Settings& settings,
                                                            QWidget* parent);

} // namespace vardelto
