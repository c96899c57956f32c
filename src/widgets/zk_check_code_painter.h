#pragma once
// Draws one captcha arrangement: the characters shifted by the layout's offset, then the
// noise dots with one reusable brush.

#include <QPen>

#include "widgets/zk_check_code_layout.h"

class QPainter;

class ZkCheckCodePainter
{
public:
    explicit ZkCheckCodePainter(ZkCheckCodeLayout layout = {});

    const ZkCheckCodeLayout &layout() const { return m_layout; }
    void paint(QPainter &painter) const;

private:
    ZkCheckCodeLayout m_layout;
    mutable QPen m_brush;
};
