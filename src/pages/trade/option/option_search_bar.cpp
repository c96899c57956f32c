/*
 * Lays out two text fields, a captioned filter control and two buttons in a bar of fixed height,
 * on one row or two according to its width. The widgets are made once; arrange() only moves them
 * between two row layouts, at construction, after a change of texts and at each resize. Captions
 * are set before arranging, because their length decides how much room one row needs.
 */
#include "pages/trade/option/option_search_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "pages/trade/option/option_search_field.h"
#include "utils/translation/translate.h"
#include "widgets/widget_refresh.h"

OptionSearchBar::OptionSearchBar(const Args &args, QWidget *parent)
    : QWidget(parent)
    , m_filterCaption(args.filterCaption)
{
    const QString prefix = QString::fromLatin1(args.namePrefix);
    setFixedHeight(60);
    // One row where the bar is wide enough; else the filter and the buttons take a second row,
    // so that no field, hint or button is squeezed (the laptop window in English).
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(kRowGap);
    rows->addStretch(1);
    m_top = new QHBoxLayout;
    m_top->setSpacing(kItemGap);
    rows->addLayout(m_top);
    m_bottom = new QHBoxLayout;
    m_bottom->setSpacing(kItemGap);
    rows->addLayout(m_bottom);
    rows->addStretch(1);
    m_contract = new OptionSearchField("合约编号", "请输入合约编号", *args.contractNo, this);
    m_contract->setObjectName(prefix + QStringLiteral("ContractNo"));
    m_code = new OptionSearchField("名称/代码", "请输入名称/代码", *args.codeOrName, this);
    m_code->setObjectName(prefix + QStringLiteral("CodeOrName"));
    m_filterLabel = new QLabel(this);
    m_filterLabel->setTextFormat(Qt::PlainText);
    // The bar becomes the parent of the caller's control and deletes it with itself, so the
    // control must be non-null and allocated on the heap.
    args.filter->setParent(this);
    m_filter = args.filter;
    m_query = new QPushButton(this);
    m_query->setObjectName(prefix + QStringLiteral("Query"));
    connect(m_query, &QPushButton::clicked, this, args.onQuery);
    m_reset = new QPushButton(this);
    m_reset->setObjectName(prefix + QStringLiteral("Reset"));
    connect(m_reset, &QPushButton::clicked, this, args.onReset);
    arrange();
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

void OptionSearchBar::applyTheme()
{
    m_filterLabel->setText(tr_(m_filterCaption));
    m_query->setText(tr_("查询"));
    m_reset->setText(tr_("重置"));
    arrange();
}

QList<QWidget *> OptionSearchBar::items() const
{
    return { m_contract, m_code, m_filterLabel, m_filter, m_query, m_reset };
}

int OptionSearchBar::oneRowWidth() const
{
    int width = 0;
    // A fixed-size control may hint at less than it takes, so the larger of hint and minimum
    // counts. Six items have five gaps: 5 * 16 = 80 pixels on top of their widths.
    for (QWidget *item : items())
        width += item->sizeHint().expandedTo(item->minimumSize()).width();
    return width + kItemGap * int(items().size() - 1);
}

void OptionSearchBar::arrange()
{
    const bool twoRows = width() < oneRowWidth();
    // The count lets the first call through: m_twoRows starts false, which would match a wide bar
    // whose rows are still empty.
    if (m_twoRows == twoRows && m_top->count() > 0)
        return;
    m_twoRows = twoRows;
    for (QHBoxLayout *row : { m_top, m_bottom }) {
        // Deleting the layout item leaves its widget alive as a child of the bar, ready to be
        // added again.
        while (QLayoutItem *item = row->takeAt(0))
            delete item;
    }
    const QList<QWidget *> all = items();
    for (qsizetype i = 0; i < all.size(); ++i)
        (twoRows && i >= 2 ? m_bottom : m_top)->addWidget(all.at(i));
    m_top->addStretch(1);
    if (twoRows)
        m_bottom->addStretch(1);
}

void OptionSearchBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}
