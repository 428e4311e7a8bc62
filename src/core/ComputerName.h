#pragma once

#include <QString>

namespace vardelto {

// The workstation's network name in capital letters, as archive file names carry it: the host
// name up to its first dot (a domain part would only lengthen every name), upper-cased without
// regard to the language of the desk ("resepsiyon1" gives "RESEPSIYON1", never a dotted İ).
QString ComputerName();

} // namespace vardelto
