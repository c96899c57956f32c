// Renders the terminal's SVG pictures to the PNG files the screens load:
//   render_images <svg folder> <png folder> [scale]
// Each <name>.svg becomes <name>.png at `scale` (default 2) times its own size.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

// Renders the folder's .svg files in name order, each independently, so a picture that cannot be
// read or written is reported and counted while the rest still go through; the exit code is 2 for
// too few arguments, 1 after any failure and 0 otherwise.
int main(int argc, char **argv)
{
    // Has to come before the QGuiApplication constructor, which loads the platform plugin;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: render_images <svg folder> <png folder> [scale]\n");
        return 2;
    }
    const QDir source(QString::fromLocal8Bit(argv[1]));
    const QDir target(QString::fromLocal8Bit(argv[2]));
    const double scale = argc > 3 ? QString::fromLocal8Bit(argv[3]).toDouble() : 2.0;
    int failures = 0;
    for (const QString &name :
         source.entryList({ QStringLiteral("*.svg") }, QDir::Files, QDir::Name)) {
        QSvgRenderer renderer(source.filePath(name));
        if (!renderer.isValid()) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(name));
            ++failures;
            continue;
        }
        // toSize() rounds to whole pixels: a 25 × 25 picture at scale 1.5 (37.5) becomes 38 × 38.
        const QSize size = (QSizeF(renderer.defaultSize()) * scale).toSize();
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, which would show wherever the picture draws
        // nothing.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        const QString out = target.filePath(name.chopped(4) + QStringLiteral(".png"));
        if (!image.save(out, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
