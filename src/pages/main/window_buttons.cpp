#include "pages/main/window_buttons.h"

#include <QAbstractListModel>
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "common/image/qx_theme_image.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/main/window_control_button.h"
#include "pages/main/window_drag_area.h"
#include "pages/market/market_logic.h"
#include "pages/splash/splash_logic.h"
#include "services/bean/stock_info.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/translation/translate.h"
#include "widgets/qx_icon_button.h"

namespace {

constexpr int kRowHeight = 30;
constexpr int kPanelHeight = 278;

class SuggestionModel : public QAbstractListModel
{
public:
    explicit SuggestionModel(QList<std::shared_ptr<StockInfo>> rows, QObject *parent)
        : QAbstractListModel(parent), m_rows(std::move(rows))
    {
    }
    int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole && index.row() < m_rows.size())
            return m_rows[index.row()]->code;
        return {};
    }
    const StockInfo &stock(int row) const { return *m_rows[row]; }

private:
    QList<std::shared_ptr<StockInfo>> m_rows;
};

// One row: code in a 60-pixel column, the name, then the market label.
class SuggestionDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return QSize(option.rect.width(), kRowHeight);
    }
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const auto *model = static_cast<const SuggestionModel *>(index.model());
        const StockInfo &stock = model->stock(index.row());
        const QxColorConfig colors;
        if (option.state & (QStyle::State_MouseOver | QStyle::State_Selected))
            p->fillRect(option.rect, colors.color05);
        QFont font = option.font;
        font.setPixelSize(14);
        p->setFont(font);
        p->setPen(colors.color02);
        const QFontMetrics fm(font);
        const QRect r = option.rect;
        const QString market = WindowButtons::getMarketName(stock.marketNo);
        const int marketWidth = fm.horizontalAdvance(market);
        const QRect codeRect(r.left() + 10, r.top(), 60, r.height());
        const QRect nameRect(codeRect.right() + 1, r.top(),
                             r.right() - 16 - marketWidth - 5 - codeRect.right(), r.height());
        p->drawText(codeRect, Qt::AlignVCenter | Qt::AlignLeft,
                    fm.elidedText(stock.code, Qt::ElideRight, codeRect.width()));
        p->drawText(nameRect, Qt::AlignVCenter | Qt::AlignLeft,
                    fm.elidedText(stock.name, Qt::ElideRight, nameRect.width()));
        p->drawText(QRect(r.right() - 16 - marketWidth, r.top(), marketWidth, r.height()),
                    Qt::AlignVCenter | Qt::AlignRight, market);
    }
};

} // namespace

WindowButtons::WindowButtons(MainLogic *logic, QWidget *parent) : QWidget(parent), m_logic(logic)
{
    setObjectName(QStringLiteral("WindowButtons"));
    setFixedHeight(kHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto *drag = new WindowDragArea(this);
    auto *dragRow = new QHBoxLayout(drag);
    dragRow->setContentsMargins(10, 0, 0, 0);
    auto *logo = new QLabel(drag);
    logo->setObjectName(QStringLiteral("titleLogo"));
    QPixmap pixmap(QxThemeImage::instance().resourcePath(QStringLiteral("title_logo")));
    if (!pixmap.isNull())
        logo->setPixmap(pixmap.scaledToWidth(140, Qt::SmoothTransformation));
    else
        logo->setText(QStringLiteral("Quorvex"));
    logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    dragRow->addWidget(logo);
    dragRow->addStretch(1);
    row->addWidget(drag, 1);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("stockSearch"));
    m_search->setFixedSize(220, 28);
    m_search->addAction(QIcon(QxThemeImage::instance().resourcePath(QStringLiteral("input_icon_search"))),
                        QLineEdit::LeadingPosition);
    m_clearAction = m_search->addAction(
            QIcon(QxThemeImage::instance().resourcePath(QStringLiteral("input_icon_close"))),
            QLineEdit::TrailingPosition);
    m_clearAction->setVisible(false);
    connect(m_clearAction, &QAction::triggered, m_search, &QLineEdit::clear);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_clearAction->setVisible(!text.isEmpty());
        showSuggestions();
    });
    m_search->installEventFilter(this);
    row->addWidget(m_search);
    row->addSpacing(15);

    m_messageButton = new QxIconButton(logic->state().messageBtn, [logic] { logic->messageBtnClick(); }, this);
    m_messageButton->setObjectName(QStringLiteral("messageButton"));
    m_messageButton->setContentsMargins(5, 0, 5, 0);
    // The icon button sizes itself to its picture: the padding has to be given as width, or
    // the unread dot (20 pixels in) falls outside the button and is never drawn.
    m_messageButton->setFixedWidth(m_messageButton->sizeHint().width() + 10);
    row->addWidget(m_messageButton);
    m_messageDot = new QWidget(m_messageButton);
    m_messageDot->setObjectName(QStringLiteral("messageDot"));
    m_messageDot->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_messageDot->setAttribute(Qt::WA_StyledBackground); // else the style sheet is not painted
    m_messageDot->setGeometry(20, 8, 8, 8);
    m_messageDot->setStyleSheet(QStringLiteral("background:#F44336;border-radius:4px;"));
    m_messageDot->setVisible(logic->state().showMessageDot);
    row->addSpacing(5);

    auto *minimise = new WindowControlButton(WindowControlButton::Kind::Minimise, this);
    auto *maximise = new WindowControlButton(WindowControlButton::Kind::Maximise, this);
    auto *close = new WindowControlButton(WindowControlButton::Kind::Close, this);
    connect(minimise, &QAbstractButton::clicked, this, [this] { window()->showMinimized(); });
    connect(maximise, &QAbstractButton::clicked, this,
            [this] { WindowDragArea::toggleMaximized(window()); });
    connect(close, &QAbstractButton::clicked, this, [this] {
        SharedPrefs::set(PrefKeys::isRunning, false);
        window()->close();
    });
    for (auto *button : { minimise, maximise, close }) {
        button->setFixedSize(46, kHeight);
        row->addWidget(button);
    }

    logic->bind(QStringLiteral("message_btn"), this, [this] { redrawMessageButton(); });
    refreshSearchStyle();
    retranslate();
}

QList<std::shared_ptr<StockInfo>> WindowButtons::suggestions(const QString &text, const Stocks &stocks)
{
    QList<std::shared_ptr<StockInfo>> out;
    if (text.isEmpty())
        return out;
    const QString query = text.toLower();
    for (const auto &[key, stock] : stocks)
        if (stock->listKind == 1 && stock->code.toLower().contains(query))
            out.append(stock);
    for (const auto &[key, stock] : stocks)
        if (stock->listKind == 1 && stock->name.toLower().contains(query))
            out.append(stock);
    for (const auto &[key, stock] : stocks)
        if (stock->listKind == 1 && stock->pinyinKey.contains(query))
            out.append(stock);
    return out;
}

QString WindowButtons::getMarketName(const QString &marketNo)
{
    if (marketNo == QLatin1String("101") || marketNo == QLatin1String("102"))
        return tr_("沪深");
    if (marketNo == QLatin1String("103"))
        return tr_("港股");
    if (marketNo == QLatin1String("104") || marketNo == QLatin1String("105")
        || marketNo == QLatin1String("106"))
        return tr_("美股");
    return QString();
}

QWidget *WindowButtons::suggestionPanel() const
{
    auto *overlay = kit::Overlay::instance();
    return overlay && m_panel && overlay->popup() == m_panel ? m_panel : nullptr;
}

void WindowButtons::showSuggestions()
{
    auto *overlay = kit::Overlay::instance();
    const QString text = m_search->text();
    if (!overlay)
        return;
    if (text.isEmpty()) {
        if (suggestionPanel())
            overlay->closePopup();
        m_rows.clear();
        return;
    }
    const SplashLogic *splash = kit::Registry::instance().find<SplashLogic>();
    m_rows = splash ? suggestions(text, splash->state().stockListMaps) : QList<std::shared_ptr<StockInfo>>();

    const QxColorConfig colors;
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("searchSuggestions"));
    panel->setFixedSize(m_search->width() + 100, kPanelHeight);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, colors.color07);
    pal.setColor(QPalette::Base, colors.color07);
    panel->setPalette(pal);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 2, 0, 2);
    if (m_rows.isEmpty()) {
        auto *empty = new QLabel(tr_("未能找到结果"), panel);
        empty->setObjectName(QStringLiteral("searchEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setStyleSheet(QStringLiteral("color:#67737D;font-size:14px;"));
        layout->addWidget(empty);
    } else {
        auto *list = new QListView(panel);
        list->setObjectName(QStringLiteral("searchList"));
        list->setFrameShape(QFrame::NoFrame);
        list->setUniformItemSizes(true);
        list->setMouseTracking(true);
        list->setModel(new SuggestionModel(m_rows, list));
        list->setItemDelegate(new SuggestionDelegate(list));
        list->setPalette(pal);
        connect(list, &QListView::clicked, this, [this](const QModelIndex &index) { chooseSuggestion(index.row()); });
        layout->addWidget(list);
    }
    m_panel = panel;
    overlay->showPopup(panel, m_search, QPoint(0, 4));
    m_search->setFocus(); // typing goes on in the field
}

void WindowButtons::chooseSuggestion(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const auto stock = m_rows[row];
    if (auto *overlay = kit::Overlay::instance(); overlay && suggestionPanel())
        overlay->closePopup();
    if (auto *market = kit::Registry::instance().find<MarketLogic>())
        market->onStockDoubleClick(stock);
}

void WindowButtons::redrawMessageButton()
{
    m_messageButton->setInfo(m_logic->state().messageBtn);
    m_messageDot->setVisible(m_logic->state().showMessageDot);
}

bool WindowButtons::messageDotVisible() const
{
    return !m_messageDot->isHidden();
}

void WindowButtons::retranslate()
{
    m_search->setPlaceholderText(tr_("搜索"));
}

void WindowButtons::refreshSearchStyle()
{
    const QxColorConfig colors;
    const QColor fill = m_search->hasFocus() ? colors.color05 : colors.color04;
    m_search->setStyleSheet(QStringLiteral("QLineEdit#stockSearch{background:%1;color:%2;border:none;"
                                           "border-radius:14px;font-size:14px;padding:0 6px;}")
                                    .arg(fill.name(QColor::HexArgb), colors.color02.name(QColor::HexArgb)));
    QPalette pal = m_search->palette();
    pal.setColor(QPalette::PlaceholderText, colors.color06);
    m_search->setPalette(pal);
}

bool WindowButtons::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_search && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        refreshSearchStyle();
    return QWidget::eventFilter(watched, event);
}

void WindowButtons::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(rect(), QxColorConfig().color03);
    QWidget::paintEvent(event);
}
