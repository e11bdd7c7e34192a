// SPDX-License-Identifier: MIT
// The least a Qt Widgets program does to show a window with one line of text:
// the baseline of tools/startup-cost.sh. The label makes it load the same font
// machinery (fontconfig, a font, its shaping) that any window with text needs.
//   bare-window WIDTH HEIGHT
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(argc > 2 ? std::atoi(argv[1]) : 640, argc > 2 ? std::atoi(argv[2]) : 480);
    QLabel label(QString::fromUtf8("Liczba nitów"), &window);
    label.move(8, 8);
    window.show();
    return app.exec();
}
