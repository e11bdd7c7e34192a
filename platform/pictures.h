// SPDX-License-Identifier: MIT
#pragma once
// Pictures named by a window's layout, loaded at creation and drawn for the
// screen without being expanded where their form allows.
//
// A layout names a label's picture in the dynamic property "picture" and the
// window's icon in "icon", by the file's path under resources/ behind ":/"
// (the suffix names the format):
//   <property name="picture" stdset="0"><string>:/drawings/lap.bmp</string></property>
// The build decodes those pictures into the program (platform/CMakeLists.txt
// lists them), so none is read from a file at run time.
//
// A one-bit picture of two colours (the drawings) stays in the file's 1-bit
// form, 20 KB for a 400 x 400 drawing: the label is sized from it and paints
// it as a mask over its background colour, the same pixels as the picture
// expanded to the screen format (32 bits a pixel, 640 KB) would give, with no
// expanding. The main window's drawings, painted at every start, are also
// baked expanded (read-only data of the program, 640 KB each, touched only
// when shown), and copied as they stand: a tenth of the cost of painting the
// mask. Any other picture is expanded when it is loaded.
#include <QImage>

class QString;
class QWidget;

namespace platform {

// The picture a layout names (":/drawings/lap.bmp"), as Qt reads it from its
// file; a null image, with a warning, for a name that is neither built in nor readable.
QImage picture(const QString& name);

// Loads the pictures of `window`'s labels and its icon, as its layout names them;
// again after a label has been given another picture's name.
void loadPictures(QWidget* window);

}  // namespace platform
