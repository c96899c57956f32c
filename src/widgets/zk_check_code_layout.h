#pragma once
// The random arrangement of a captcha picture: where each character sits, in which style,
// and where the noise dots go. Built by plain functions so the geometry can be checked
// without drawing.

#include <QColor>
#include <QFont>
#include <QList>
#include <QSize>
#include <QString>
#include <functional>

// One character of the code, laid out as a single line.
struct ZkCheckCodeChar
{
    QString text;
    QFont font;
    QColor color;
    double width = 0; // advance of the laid-out line
    double height = 0; // height of the laid-out line
    double ascent = 0;
    double x = 0;
    double y = 0;
};

// One noise dot: the square from (x, y) with side dotWidth holds the circle.
struct ZkCheckCodeDot
{
    double x = 0;
    double y = 0;
    double dotWidth = 0;
    QColor color;
};

struct ZkCheckCodeLayout
{
    // r(n): a uniform integer from 0 to n - 1 (0 when n is not positive).
    using RandomInt = std::function<int(int)>;

    QList<ZkCheckCodeChar> painterData;
    double offsetX = 0;
    QList<ZkCheckCodeDot> dotData;

    // A fresh arrangement of `code` on a maxWidth x maxHeight area. `baseFont` gives the
    // family; weight and pixel size are chosen per character.
    static ZkCheckCodeLayout build(const QString &code, int dotCount, int maxWidth, int maxHeight,
                                   const RandomInt &random, const QFont &baseFont = QFont());

    // The view's size: maxHeight high, and as wide as the larger of maxWidth and a row of
    // as many "8"s as the code has characters at 25 px, weight 900.
    static QSize viewSize(int characterCount, int maxWidth, int maxHeight,
                          const QFont &baseFont = QFont());

    // The characters of `code` as drawn one by one (whole code points).
    static QStringList characters(const QString &code);

    // A non-cryptographic uniform generator.
    static RandomInt defaultRandom();
};
