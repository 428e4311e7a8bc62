#pragma once

#include <QImage>
#include <QList>

namespace vardelto {

struct AppContext;

// The operator picks an image file (the picture-open dialog of Dialogs) and every frame of it is
// appended to list: status "Resim Yüklendi...", true. A chosen file that does not exist: status
// "Resim Bulunamadı...", false; a cancelled dialog: false. dpi keeps the last scan's value, the
// file's own resolution does not count. A file that is no picture throws VardeltoError.
bool ResmiDosyadanYukle(AppContext& app, QList<QImage>& list);

} // namespace vardelto
