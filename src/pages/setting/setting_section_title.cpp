/*
 * Builds a title row whose bar keeps one colour, while the text and its colour are set in a
 * refresh callback.
 */
#include "pages/setting/setting_section_title.h"

#include <QHBoxLayout>
#include <QLabel>

#include "common/color/qx_color_config.h"
#include "utils/translation/translate.h"
#include "widgets/widget_refresh.h"

// The callback keeps the `titleKey` pointer, not a copy of the text, so the characters must
// outlive the widget, as string literals do.
SettingSectionTitle::SettingSectionTitle(const char *titleKey, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 0, 0, 0);
    row->setSpacing(6);
    auto *bar = new QWidget(this);
    bar->setFixedSize(4, 14);
    // Without this a plain QWidget would not paint the palette's Window colour, and the bar would
    // be invisible.
    bar->setAutoFillBackground(true);
    QPalette barPalette = bar->palette();
    barPalette.setColor(QPalette::Window, QColor::fromRgba(0xFFF4B019u));
    bar->setPalette(barPalette);
    row->addWidget(bar);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("sectionTitle"));
    m_title->setTextFormat(Qt::PlainText);
    QFont font = m_title->font();
    font.setPixelSize(14);
    m_title->setFont(font);
    row->addWidget(m_title);
    row->addStretch(1);
    WidgetRefresh::attach(this, [this, titleKey] {
        m_title->setText(tr_(titleKey));
        QPalette p = m_title->palette();
        p.setColor(QPalette::WindowText, QxColorConfig().color02);
        m_title->setPalette(p);
    });
}

QString SettingSectionTitle::text() const { return m_title->text(); }
