/*
 * Restyles a scroll bar through a style sheet with the handle colour written in as text, so a
 * theme change needs another style() call.
 */
#include "widgets/thin_scroll_bar.h"

#include <QColor>
#include <QScrollBar>

#include "common/color/qx_color_config.h"

QColor ThinScrollBar::panelHandle() { return QxColorConfig().color18; }

void ThinScrollBar::style(QScrollBar *bar) { style(bar, panelHandle()); }

void ThinScrollBar::style(QScrollBar *bar, const QColor &handle)
{
    // The 3 px radius is half of kWidth, which rounds the handle's ends fully; change the two
    // together. The minimum height keeps the handle easy to grab in long content.
    bar->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: transparent; width: %1px; margin: 0; }"
                       "QScrollBar::handle:vertical { background: %2; border-radius: 3px;"
                       " min-height: 24px; }"
                       "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
                       "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
            .arg(kWidth)
            .arg(handle.name(QColor::HexArgb)));
}
