/*
 * Turns the code, its limits and the random source into one finished arrangement per rebuild and
 * paints that stored arrangement, so repaints show the same picture until the next rebuild.
 */
#include "widgets/zk_check_code.h"

#include <QPainter>

ZkCheckCode::ZkCheckCode(const QString &code, int dotCount, int maxWidth, int maxHeight,
                         QWidget *parent)
    : QWidget(parent)
    , m_code(code)
    , m_dotCount(dotCount)
    , m_maxWidth(maxWidth)
    , m_maxHeight(maxHeight)
    , m_random(ZkCheckCodeLayout::defaultRandom())
{
    setAttribute(Qt::WA_TranslucentBackground);
    rebuild();
}

void ZkCheckCode::setCode(const QString &code)
{
    m_code = code;
    rebuild();
}

void ZkCheckCode::setRandomSource(ZkCheckCodeLayout::RandomInt random)
{
    // An empty function would throw when called, so the default source takes its place.
    m_random = random ? std::move(random) : ZkCheckCodeLayout::defaultRandom();
    rebuild();
}

void ZkCheckCode::rebuild()
{
    m_painter = ZkCheckCodePainter(
        ZkCheckCodeLayout::build(m_code, m_dotCount, m_maxWidth, m_maxHeight, m_random, font()));
    setFixedSize(sizeHint());
    // Needed because setFixedSize() alone does not repaint when the size stays the same.
    update();
}

QSize ZkCheckCode::sizeHint() const
{
    return ZkCheckCodeLayout::viewSize(int(ZkCheckCodeLayout::characters(m_code).size()),
                                       m_maxWidth, m_maxHeight, font());
}

void ZkCheckCode::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_painter.paint(painter);
}
