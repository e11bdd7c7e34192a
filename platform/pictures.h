#pragma once
// Pictures named by a window's layout, loaded at creation and expanded for the
// screen only when they are first shown.
//
// A layout names a label's picture in the dynamic property "picture" and the
// window's icon in "icon" (resource paths; the file's suffix names its format,
// so no image plugin is asked to identify it):
//   <property name="picture" stdset="0"><string>:/drawings/lap.bmp</string></property>
//
// Until a label is first painted, its pixmap is the picture in the file's own
// 1-bit form, so its size, and everything sized from it, is right from
// creation; the screen-format pixmap (32 bits a pixel, 640 KB for a 400 x 400
// drawing) is made when the label is first painted, and every paint draws it.
// A hidden drawing or the formulas window's picture costs nothing until then.
class QWidget;

namespace platform {

// Loads the pictures of `window`'s labels and its icon, as its layout names them.
void loadPictures(QWidget* window);

}  // namespace platform
