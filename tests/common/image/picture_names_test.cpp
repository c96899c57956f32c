// Every picture the terminal's code names is embedded: a missing one shows as an empty label,
// a glyph or nothing at all, and no screen test notices. The names are read from the sources
// themselves, so a picture named in a new screen is checked without touching this file.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// The source tree this test was compiled from: three folders up from tests/common/image.
QDir pictureNamesSourceRoot()
{
    QDir root = QFileInfo(QString::fromUtf8(__FILE__)).absoluteDir();
    for (int i = 0; i < 3; ++i)
        root.cdUp();
    return root;
}

// The text of a source file without its comments, so that the examples comments give
// ("assets/images/x.png") are not taken for names.
QString pictureNamesCode(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression comment(QStringLiteral("(^|\\s)//[^\\n]*"));
    QString text = QString::fromUtf8(file.readAll());
    text.remove(comment);
    return text;
}

// Every file name under assets/images/ the code asks for:
// - a path "assets/images/<name>.png" (also as ":/assets/images/..." or inside a style sheet);
// - a bare "<name>.png" that a screen joins to "assets/images/" (setting tabs, login buttons);
// - a themed name given to QxThemeImage, in both its dark and its light file.
QSet<QString> pictureNamesAskedFor(const QDir &src, QStringList *where)
{
    static const QRegularExpression path(QStringLiteral("assets/images/([A-Za-z0-9_@]+\\.png)"));
    static const QRegularExpression bare(QStringLiteral("\"([a-z][A-Za-z0-9_@]*\\.png)\""));
    static const QRegularExpression themed(QStringLiteral(
        "(?:configImage|resourcePath)\\(\\s*QStringLiteral\\(\"([A-Za-z0-9_@]+)\"\\)"));
    QSet<QString> names;
    QDirIterator files(src.path(), { QStringLiteral("*.cpp"), QStringLiteral("*.h") }, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString code = pictureNamesCode(file);
        auto add = [&](const QString &name) {
            if (!names.contains(name))
                where->append(name + QStringLiteral(" (") + src.relativeFilePath(file)
                              + QStringLiteral(")"));
            names.insert(name);
        };
        for (const QRegularExpression *pattern : { &path, &bare }) {
            auto it = pattern->globalMatch(code);
            while (it.hasNext())
                add(it.next().captured(1));
        }
        auto it = themed.globalMatch(code);
        while (it.hasNext()) {
            const QString name = it.next().captured(1);
            add(name + QStringLiteral(".png"));
            add(name + QStringLiteral("_light.png"));
        }
    }
    return names;
}

bool pictureNamesLoads(const QString &fileName)
{
    return !QPixmap(QStringLiteral(":/assets/images/") + fileName).isNull();
}

} // namespace

TEST(PictureNamesTest, EveryPictureTheSourcesNameIsEmbedded)
{
    const QDir root = pictureNamesSourceRoot();
    if (!QFileInfo::exists(root.filePath(QStringLiteral("src/common/image/qx_theme_image.cpp"))))
        GTEST_SKIP() << "the sources are not beside this build: " << root.path().toStdString();
    QStringList where;
    const QSet<QString> names
        = pictureNamesAskedFor(QDir(root.filePath(QStringLiteral("src"))), &where);
    // The scan sees each kind of name: a path, a bare name and a themed one.
    for (const char *known : { "login_bg@2x.png", "setup_icon_display.png", "title_logo_light.png",
                               "input_icon_notshow@2x.png" })
        EXPECT_TRUE(names.contains(QString::fromLatin1(known))) << known;
    for (const QString &entry : std::as_const(where)) {
        const QString name = entry.section(u' ', 0, 0);
        EXPECT_TRUE(pictureNamesLoads(name)) << "no picture " << entry.toStdString();
    }
}

// The names the code builds from parts, which no scan can read whole.
TEST(PictureNamesTest, EveryPictureBuiltFromPartsIsEmbedded)
{
    QStringList names;
    // The stock page's four toggles, each in four states.
    for (const char *set :
         { "kline_icon_left", "kline_icon_right", "kline_icon_optional", "kline_icon_fullscreen" })
        for (const char *state : { "", "_selected", "_hover", "_selected_hover" })
            names << QString::fromLatin1(set) + QString::fromLatin1(state) + QStringLiteral(".png");
    // The main window's rail, themed, plain and selected.
    for (const char *icon : { "nav_icon_quotation", "nav_icon_optional",
                              "nav_icon_individualstocks", "nav_icon_transaction", "nav_icon_my" })
        for (const char *state : { "", "_selected" })
            for (const char *theme : { "", "_light" })
                names << QString::fromLatin1(icon) + QString::fromLatin1(state)
                        + QString::fromLatin1(theme) + QStringLiteral(".png");
    // The watch list's market tabs.
    for (const char *icon : { "quotationlist_icon_all", "quotationlist_icon_hs",
                              "quotationlist_icon_hk", "quotationlist_icon_us" })
        names << QString::fromLatin1(icon) + QStringLiteral("@2x.png");
    for (const QString &name : std::as_const(names))
        EXPECT_TRUE(pictureNamesLoads(name)) << "no picture " << name.toStdString();
}
