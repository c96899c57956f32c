/*
 * Lists the user's deposit entries in a fixed-size dialog and offers a banner that leads on to the
 * deposit form. Updates from the logic and theme refreshes both end in redrawEntries, which drops
 * the old widgets and builds new ones from the logic's state, so a row is not changed in place
 * once built. Input runs the other way: the banner and the title bar call the logic, and the page
 * closes or moves on to the form only when the logic's signals ask for it.
 */
#include "dialog/trade/qx_trade_golden_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/image/qx_theme_image.h"
#include "kit/drag_scroll.h"
#include "widgets/image_loader.h"
#include "common/color/qx_color_config.h"
#include "dialog/trade/funds_form_parts.h"
#include "dialog/trade/qx_trade_start_golden_page.h"
#include "kit/overlay.h"
#include "utils/translation/translate.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/widget_refresh.h"

namespace {

// The banner "发起入金": a themed band with an icon and the bold text; a click starts a notice.
class StartGoldenBanner : public QWidget
{
public:
    StartGoldenBanner(std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("startGoldenButton"));
        setFixedHeight(64);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // The background path and the colours are asked for again on each paint instead of being
    // stored, so a repaint is enough to follow a theme change.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QxColorConfig colors;
        p.drawPixmap(
            rect(),
            ImageLoader::pixmap(
                QxThemeImage::instance().resourcePath(QStringLiteral("trade_golden_bg")), width()));
        // The icon, 16 by 16, then the text.
        QFont font = this->font();
        font.setPixelSize(14);
        font.setBold(true);
        p.setFont(font);
        const QString text = tr_("发起入金");
        const int textWidth = QFontMetrics(font).horizontalAdvance(text);
        // Icon, gap and text are centred as one group. In a band 320 wide with a text of 98, left
        // is (320 - 16 - 6 - 98) / 2 = 100, and the text starts 22 further on, at 122.
        const int left = (width() - 16 - 6 - textWidth) / 2;
        p.drawPixmap(
            QPointF(left, 16),
            ImageLoader::pixmap(QStringLiteral(":/assets/images/trade_golden_icon.png"), 16));
        p.setPen(colors.color39);
        p.drawText(QRectF(left + 22, 16, textWidth + 2, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   text);
    }
    // Acts on release and only while the pointer is still inside, so dragging off the banner
    // cancels the click. The callback is tested first because calling an empty std::function
    // throws. It may end in this page being dismissed, so nothing follows the call.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
            && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// Called with a null parent, this gives a label without an owner; tableRow adopts it, so such a
// cell must be handed to a row.
QLabel *cell(QWidget *parent, const QString &text, const QColor &color)
{
    QLabel *l = FundsFormParts::label(parent, text, 13);
    l->setAlignment(Qt::AlignCenter);
    FundsFormParts::setColor(l, color);
    return l;
}

// A bordered row of three cells spread across the width.
QWidget *tableRow(QWidget *parent, QWidget *a, QWidget *b, QWidget *c, const QColor &border)
{
    auto *row = new QWidget(parent);
    row->setFixedHeight(32);
    row->setObjectName(QStringLiteral("tableRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    // The top border is left out because rows are stacked without spacing and the bottom line of
    // the row above serves as the divider. The id selector keeps the border off the labels inside.
    row->setStyleSheet(QStringLiteral("#tableRow{border:1px solid %1;border-top:none;}")
                           .arg(border.name(QColor::HexArgb)));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget *w : { a, b, c }) {
        // The row becomes the owner here. Equal stretch gives three equal columns, while the
        // centre alignment leaves each widget at its own size, which the boxed status label relies
        // on.
        w->setParent(row);
        layout->addWidget(w, 1, Qt::AlignCenter);
    }
    return row;
}

} // namespace

QxTradeGoldenPage::QxTradeGoldenPage(QWidget *parent)
    : QWidget(parent)
    , m_logic(this)
{
    setObjectName(QStringLiteral("tradeGoldenDialog"));
    setFixedSize(360, 320);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new BaseDialogTitleBar(
        tr_("入金"), [this] { logic()->getGoldenCancel(); }, this));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 12, 20, 12);
    body->setSpacing(12);
    body->addWidget(new StartGoldenBanner([this] { logic()->showStartGolden(); }, this));
    m_entries = new QWidget(this);
    m_entries->setObjectName(QStringLiteral("goldenEntries"));
    m_entriesLayout = new QVBoxLayout(m_entries);
    m_entriesLayout->setContentsMargins(0, 0, 0, 0);
    m_entriesLayout->setSpacing(0);
    body->addWidget(m_entries, 1);
    column->addLayout(body, 1);

    connect(logic(), &QxTradeGoldenLogic::closeRequested, this, &QxTradeGoldenPage::close);
    connect(logic(), &QxTradeGoldenLogic::startGoldenRequested, this,
            &QxTradeGoldenPage::startGolden);
    // Both callbacks work on m_entriesLayout, so they are hooked up only after it has been
    // created.
    logic()->bind(QString(), this, [this] { redrawEntries(); });
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

QxTradeGoldenPage *QxTradeGoldenPage::open()
{
    auto *page = new QxTradeGoldenPage;
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    kit::Overlay::present(page, options);
    return page;
}

// Hides QWidget::close, so that closing through this class goes to the overlay that owns the
// dialog.
void QxTradeGoldenPage::close() { kit::Overlay::dismiss(this); }

void QxTradeGoldenPage::startGolden()
{
    // This dialog goes first; the form takes its place and never returns to it.
    close();
    QxTradeStartGoldenPage::open();
}

void QxTradeGoldenPage::redrawEntries()
{
    // takeAt hands the layout item over, so it is deleted here. The widget goes through
    // deleteLater, which lets an event handler still running in it finish. Stretch items have no
    // widget, hence the null test.
    while (QLayoutItem *item = m_entriesLayout->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    const QxColorConfig colors;
    const QList<CurrencyMoneyInfo> &list = logic()->state().goldenList;
    if (list.isEmpty()) {
        QLabel *hint = FundsFormParts::label(m_entries, tr_("入金记录请至[我的资金流水]中查看"), 13,
                                             "goldenHint");
        hint->setAlignment(Qt::AlignCenter);
        hint->setWordWrap(true);
        FundsFormParts::setColor(hint, colors.color44);
        m_entriesLayout->addWidget(hint, 1);
        return;
    }
    const QColor border = colors.color45;
    QWidget *header = tableRow(m_entries, cell(nullptr, tr_("币种"), colors.color37),
                               cell(nullptr, tr_("金额"), colors.color37),
                               cell(nullptr, tr_("操作"), colors.color37), border);
    // The header has no row above it to supply a top line, so its style is replaced by one with
    // all four sides.
    header->setStyleSheet(
        QStringLiteral("#tableRow{border:1px solid %1;}").arg(border.name(QColor::HexArgb)));
    m_entriesLayout->addWidget(header);

    auto *scroll = new QScrollArea(m_entries);
    kit::DragScroll::enable(scroll);
    scroll->setObjectName(QStringLiteral("goldenList"));
    // Room for five rows of 32; from the sixth entry on the list scrolls under the fixed header.
    scroll->setFixedHeight(160);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto *rows = new QWidget;
    rows->setAutoFillBackground(false);
    auto *rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    for (const CurrencyMoneyInfo &entry : list) {
        QLabel *status = nullptr;
        // Only status 1 counts as done; any other value is shown as still being credited.
        if (entry.status == 1) {
            // A box with nothing behind it: the entry is in, there is nothing to do.
            status = FundsFormParts::label(nullptr, tr_("入金"), 12, "statusDone");
            status->setAlignment(Qt::AlignCenter);
            status->setStyleSheet(QStringLiteral(
                "QLabel{color:#2992E4;border:1px solid #2992E4;border-radius:4px;}"));
        } else {
            status = FundsFormParts::label(nullptr, tr_("入账中"), 12, "statusCrediting");
            status->setAlignment(Qt::AlignCenter);
            FundsFormParts::setColor(status, QColor(0xFFF4B019));
        }
        // 50 wide, or as wide as the label of the current language needs ("Crediting").
        status->ensurePolished();
        status->setFixedSize(std::max(50, status->sizeHint().width() + 8), 24);
        QWidget *row
            = tableRow(rows, cell(nullptr, entry.currency + QStringLiteral("   "), colors.color39),
                       cell(nullptr, QxTradeGoldenLogic::priceText(entry.price), colors.color39),
                       status, border);
        rowsLayout->addWidget(row);
    }
    // The scroll area stretches the rows widget to its viewport, so the spare height must go
    // somewhere: two entries take 64 of 160 and the other 96 stay empty below them.
    rowsLayout->addStretch(1);
    scroll->setWidget(rows);
    FundsFormParts::styleScrollBar(scroll);
    m_entriesLayout->addWidget(scroll);
    m_entriesLayout->addStretch(1);
}

// Colours are fixed into labels and style sheets when a row is built, so a theme change needs the
// entries rebuilt and not just repainted.
void QxTradeGoldenPage::applyTheme()
{
    FundsFormParts::paintPanel(this);
    redrawEntries();
}
