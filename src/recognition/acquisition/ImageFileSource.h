#pragma once

namespace vardelto {

struct AppContext;
class ImageFrameReader;

// The operator picks an image file (the picture-open dialog of Dialogs) and frames is opened on
// it; its pages are decoded one at a time as they are taken: status "Resim Yüklendi...", true.
// A chosen file that does not exist: status "Resim Bulunamadı...", false; a cancelled dialog:
// false. dpi keeps the last scan's value, the file's own resolution does not count. A file that
// is no picture or holds too many pages throws VardeltoError.
bool ResmiDosyadanYukle(AppContext& app, ImageFrameReader& frames);

} // namespace vardelto
