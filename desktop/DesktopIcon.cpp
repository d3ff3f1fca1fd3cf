// Draws the program's emblem as the icons of its desktop entry: DesktopIcon FOLDER SIZE... writes
// FOLDER/SIZExSIZE/apps/sc-viewer.png for each size, as the icon theme's folders are laid out.

#include "GUI/Kit/Resources.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FOLDER SIZE...\n", argv[0]);
        return EXIT_FAILURE;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QString folder = QString("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        if (size <= 0 || !QDir().mkpath(folder) || !ZanLib::EmblemImage(size).save(folder + "/sc-viewer.png", "PNG")) {
            std::fprintf(stderr, "%s: cannot write the icon of %s pixels in %s\n", argv[0], argv[i], argv[1]);
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}
