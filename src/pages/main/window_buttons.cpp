/*
 * Lays out the title bar and runs its stock search from typing to choosing. Each text change
 * queries the reference store, keeps the result in m_rows and puts a newly built card into the
 * overlay's popup. Clicks and keys both end in chooseSuggestion(), which takes the stock from
 * m_rows and passes it to the market controller, so the card's rows and m_rows must be replaced
 * together. Colours and pictures are set again after each theme rebuild, and the message button
 * follows the main logic's state.
 */
#include "pages/main/window_buttons.h"

#include <QAction>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "common/image/qx_theme_image.h"
#include "common/tool/theme_utils.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/main/stock_search.h"
#include "pages/main/window_control_button.h"
#include "pages/main/window_drag_area.h"
#include "pages/market/market_logic.h"
#include "services/bean/stock_info.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/translation/translate.h"
#include "widgets/qx_icon_button.h"

WindowButtons::WindowButtons(MainLogic *logic, QWidget *parent)
    : QWidget(parent)
    , m_logic(logic)
{
    setObjectName(QStringLiteral("WindowButtons"));
    setFixedHeight(kHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // The drag area is the stretching item of the row, so it takes the width that the fixed-size
    // controls leave over.
    auto *drag = new WindowDragArea(this);
    auto *dragRow = new QHBoxLayout(drag);
    dragRow->setContentsMargins(10, 0, 0, 0);
    m_logo = new QLabel(drag);
    m_logo->setObjectName(QStringLiteral("titleLogo"));
    // Presses on the logo pass through to the drag area, so the window can be dragged by the logo
    // too.
    m_logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    dragRow->addWidget(m_logo);
    dragRow->addStretch(1);
    row->addWidget(drag, 1);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("stockSearch"));
    m_search->setFixedSize(220, 28);
    // A click gives the field the focus; closing a dialog must not hand it over.
    m_search->setFocusPolicy(Qt::ClickFocus);
    m_searchAction = m_search->addAction(QIcon(), QLineEdit::LeadingPosition);
    m_clearAction = m_search->addAction(QIcon(), QLineEdit::TrailingPosition);
    m_clearAction->setVisible(false);
    connect(m_clearAction, &QAction::triggered, m_search, &QLineEdit::clear);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_clearAction->setVisible(!text.isEmpty());
        showSuggestions();
    });
    // The filter sees keys before the field does, which lets the arrows, Enter and Escape steer
    // the card while the focus stays in the field.
    m_search->installEventFilter(this);
    row->addWidget(m_search);
    row->addSpacing(15);

    m_messageButton = new QxIconButton(
        logic->state().messageBtn, [logic] { logic->messageBtnClick(); }, this);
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
    // The dot spans x 20 to 28 inside the button; the radius of 4 in the style below is half its
    // side of 8, which makes it round.
    m_messageDot->setGeometry(20, 8, 8, 8);
    m_messageDot->setStyleSheet(QStringLiteral("background:#F44336;border-radius:4px;"));
    m_messageDot->setVisible(logic->state().showMessageDot);
    row->addSpacing(5);

    auto *minimise = new WindowControlButton(WindowControlButton::Kind::Minimise, this);
    auto *maximise = new WindowControlButton(WindowControlButton::Kind::Maximise, this);
    auto *close = new WindowControlButton(WindowControlButton::Kind::Close, this);
    // window() is looked up at the click, not here, because the bar may get its top-level window
    // only after construction.
    connect(minimise, &QAbstractButton::clicked, this, [this] { window()->showMinimized(); });
    connect(maximise, &QAbstractButton::clicked, this,
            [this] { WindowDragArea::toggleMaximized(window()); });
    connect(close, &QAbstractButton::clicked, this, [this] {
        // The flag is written before close(), so anything the close event sets off runs after it.
        SharedPrefs::set(PrefKeys::isRunning, false);
        window()->close();
    });
    for (auto *button : { minimise, maximise, close }) {
        button->setFixedSize(46, kHeight);
        row->addWidget(button);
    }

    logic->bind(QStringLiteral("message_btn"), this, [this] { redrawMessageButton(); });
    connect(ThemeUtils::instance(), &ThemeUtils::rebuilt, this, &WindowButtons::restyle);
    // The logo and the icons are still empty here; restyle() uses these children unchecked, so it
    // must come after all of them are created.
    restyle();
    retranslate();
}

void WindowButtons::restyle()
{
    const QxThemeImage &images = QxThemeImage::instance();
    const QPixmap logo(images.resourcePath(QStringLiteral("title_logo")));
    // A picture that cannot be loaded gives a null pixmap, and the label then shows text instead.
    if (!logo.isNull()) {
        m_logo->setPixmap(logo.scaledToWidth(140, Qt::SmoothTransformation));
        m_logoPath = images.resourcePath(QStringLiteral("title_logo"));
    } else {
        m_logo->setText(QStringLiteral("Quorvex"));
    }
    m_searchAction->setIcon(QIcon(images.resourcePath(QStringLiteral("input_icon_search"))));
    m_clearAction->setIcon(QIcon(images.resourcePath(QStringLiteral("input_icon_close"))));
    refreshSearchStyle();
    if (suggestionPanel())
        suggestionPanel()->update();
    update();
}

// m_panel turns null by itself when the card is deleted, and the overlay may meanwhile show
// another popup; only when both agree does the card count as shown.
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
        // Only the search's own card is closed; a popup opened by something else stays.
        if (suggestionPanel())
            overlay->closePopup();
        m_rows.clear();
        return;
    }
    m_rows = StockSearch::suggestions(text);
    // Stays null when there are no rows, so m_list becomes null as well and no row can be marked.
    QListView *list = nullptr;
    // With the field's fixed width of 220 the card is 320 wide.
    QWidget *panel = StockSearch::buildPanel(
        m_rows, m_search->width() + 100, [this](int row) { chooseSuggestion(row); }, &list);
    m_list = list;
    // Mouse events of an item view arrive at its viewport, not at the view itself.
    if (list)
        list->viewport()->installEventFilter(this);
    m_panel = panel;
    overlay->showPopup(panel, m_search, QPoint(0, 4));
    m_search->setFocus(); // typing goes on in the field
}

void WindowButtons::chooseSuggestion(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // The shared pointer is copied so the stock stays alive even if m_rows changes while the popup
    // closes.
    const auto stock = m_rows[row];
    if (auto *overlay = kit::Overlay::instance(); overlay && suggestionPanel())
        overlay->closePopup();
    // Without a registered market controller the choice only closes the card.
    if (auto *market = kit::Registry::instance().find<MarketLogic>())
        market->onStockDoubleClick(stock);
}

void WindowButtons::redrawMessageButton()
{
    m_messageButton->setInfo(m_logic->state().messageBtn);
    m_messageDot->setVisible(m_logic->state().showMessageDot);
}

// isHidden() tells whether the dot itself was switched off; isVisible() would also be false while
// the window is not shown.
bool WindowButtons::messageDotVisible() const { return !m_messageDot->isHidden(); }

void WindowButtons::retranslate() { m_search->setPlaceholderText(tr_("搜索")); }

void WindowButtons::refreshSearchStyle()
{
    const QxColorConfig colors;
    // The fill depends on the focus, so this has to run again on every focus change; eventFilter()
    // sees to that.
    const QColor fill = m_search->hasFocus() ? colors.color05 : colors.color04;
    m_search->setStyleSheet(
        QStringLiteral("QLineEdit#stockSearch{background:%1;color:%2;border:none;"
                       "border-radius:14px;font-size:14px;padding:0 6px;}")
            .arg(fill.name(QColor::HexArgb), colors.color02.name(QColor::HexArgb)));
    // The style sheet's colour is for typed text; the placeholder takes its colour from its own
    // palette role.
    QPalette pal = m_search->palette();
    pal.setColor(QPalette::PlaceholderText, colors.color06);
    m_search->setPalette(pal);
}

int WindowButtons::markedRow() const
{
    if (!suggestionPanel() || !m_list)
        return -1;
    const QModelIndex current = m_list->currentIndex();
    // A view can have a current index that is not selected, so both are required before a row
    // counts as marked.
    return current.isValid() && m_list->selectionModel()->isSelected(current) ? current.row() : -1;
}

void WindowButtons::markRow(int row)
{
    if (!m_list || row < 0 || row >= m_rows.size())
        return;
    const QModelIndex index = m_list->model()->index(row, 0);
    m_list->setCurrentIndex(index);
    m_list->scrollTo(index);
}

// Returns true when the key was used up and must not reach the field. Without a card every key is
// left to the field.
bool WindowButtons::handleSearchKey(QKeyEvent *key)
{
    if (!suggestionPanel())
        return false;
    switch (key->key()) {
    case Qt::Key_Down:
        // With 5 rows: nothing marked goes to row 0, row 2 to 3, and row 4 stays at min(5, 4) = 4.
        // With no rows the result is 0, which markRow() ignores.
        markRow(markedRow() < 0 ? 0 : qMin(markedRow() + 1, int(m_rows.size()) - 1));
        return true;
    case Qt::Key_Up:
        // With nothing marked, -1 - 1 = -2 is raised to 0, so Up also starts at the first row.
        markRow(qMax(markedRow() - 1, 0));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter with no marked row is swallowed and the card stays open.
        if (markedRow() >= 0)
            chooseSuggestion(markedRow());
        return true;
    case Qt::Key_Escape:
        // The text stays in the field; the next change to it opens a card again.
        if (auto *overlay = kit::Overlay::instance())
            overlay->closePopup();
        return true;
    default:
        return false;
    }
}

bool WindowButtons::eventFilter(QObject *watched, QEvent *event)
{
    // Qt has already moved the focus when it sends these events, so hasFocus() gives the new
    // state.
    if (watched == m_search
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        refreshSearchStyle();
    if (watched == m_search && event->type() == QEvent::KeyPress
        && handleSearchKey(static_cast<QKeyEvent *>(event)))
        return true;
    // The row under the mouse is the marked row: the keys go on from there. The event type is
    // tested first: the list's viewport still sends events while the list is being destroyed,
    // and reading the list then touches a half-destroyed object.
    if (event->type() == QEvent::MouseMove && m_list && watched == m_list->viewport()) {
        const QModelIndex index
            = m_list->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        // Moves within the marked row are skipped, so they do not set the selection or scroll the
        // list again.
        if (index.isValid() && index.row() != markedRow())
            markRow(index.row());
    }
    return QWidget::eventFilter(watched, event);
}

void WindowButtons::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(rect(), QxColorConfig().color03);
    QWidget::paintEvent(event);
}
