#include "pages/trade/option/option_search_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "pages/trade/option/option_search_field.h"
#include "utils/translation/translate.h"
#include "widgets/widget_refresh.h"

OptionSearchBar::OptionSearchBar(const Args &args, QWidget *parent)
    : QWidget(parent)
    , m_filterCaption(args.filterCaption)
{
    const QString prefix = QString::fromLatin1(args.namePrefix);
    setFixedHeight(60);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    m_contract = new OptionSearchField("合约编号", "请输入合约编号", *args.contractNo, this);
    m_contract->setObjectName(prefix + QStringLiteral("ContractNo"));
    row->addWidget(m_contract);
    m_code = new OptionSearchField("名称/代码", "请输入名称/代码", *args.codeOrName, this);
    m_code->setObjectName(prefix + QStringLiteral("CodeOrName"));
    row->addWidget(m_code);
    m_filterLabel = new QLabel(this);
    m_filterLabel->setTextFormat(Qt::PlainText);
    row->addWidget(m_filterLabel);
    args.filter->setParent(this);
    row->addWidget(args.filter);
    m_query = new QPushButton(this);
    m_query->setObjectName(prefix + QStringLiteral("Query"));
    connect(m_query, &QPushButton::clicked, this, args.onQuery);
    row->addWidget(m_query);
    m_reset = new QPushButton(this);
    m_reset->setObjectName(prefix + QStringLiteral("Reset"));
    connect(m_reset, &QPushButton::clicked, this, args.onReset);
    row->addWidget(m_reset);
    row->addStretch(1);
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

void OptionSearchBar::applyTheme()
{
    m_filterLabel->setText(tr_(m_filterCaption));
    m_query->setText(tr_("查询"));
    m_reset->setText(tr_("重置"));
}
