#pragma once
// A small picture of a code text that is hard to read by machine: each character in a
// random weight, size and height, with coloured noise dots. Only draws; the owner keeps and
// checks the code. Every rebuild (a new code, or rebuild()) makes a new random arrangement.

#include <QWidget>

#include "widgets/zk_check_code_painter.h"

class ZkCheckCode : public QWidget
{
    Q_OBJECT
public:
    explicit ZkCheckCode(const QString &code, int dotCount = 5, int maxWidth = 58,
                         int maxHeight = 28, QWidget *parent = nullptr);

    QString code() const { return m_code; }
    // Shows `code` in a new arrangement (also when it is the same code).
    void setCode(const QString &code);
    // A new arrangement of the same code.
    void rebuild();
    // Replaces the random source (tests); rebuilds.
    void setRandomSource(ZkCheckCodeLayout::RandomInt random);

    const ZkCheckCodeLayout &currentLayout() const { return m_painter.layout(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_code;
    int m_dotCount;
    int m_maxWidth;
    int m_maxHeight;
    ZkCheckCodeLayout::RandomInt m_random;
    ZkCheckCodePainter m_painter;
};
