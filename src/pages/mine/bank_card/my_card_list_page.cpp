/*
 * Draws the card table as a fixed header over a scrolling body. The rows are never updated in
 * place: setCards discards them and builds new ones, and a theme change goes the same way with the
 * stored cards and index. A click travels from the row through the owner's callback; the table
 * itself doesn't move the highlight, which changes when the owner calls setCards with the new
 * index.
 */
#include "kit/drag_scroll.h"
#include "pages/mine/bank_card/my_card_list_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "utils/translation/translate.h"
#include "widgets/bank_logo_loader.h"
#include "widgets/dialog_panel.h"
#include "widgets/widget_refresh.h"

namespace {

constexpr int kLogoSide = 16;

// One card: a separator on top, the highlight when selected (its bottom corners rounded when
// it is the last row), and a click that selects it.
class CardRow : public QWidget
{
public:
    // Selection and last-row state are fixed for the life of the row, since setCards makes new
    // rows when either changes.
    CardRow(int index, bool selected, bool last, std::function<void(int)> click, QWidget *parent)
        : QWidget(parent)
        , m_index(index)
        , m_selected(selected)
        , m_last(last)
        , m_click(std::move(click))
    {
        setFixedHeight(MyCardListPage::kRowHeight);
        setCursor(Qt::PointingHandCursor);
        setProperty("selected", selected);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Qt sends the release to the row that was pressed even if the pointer has left it, so the
        // rect test lets the user cancel by moving away. Nothing may touch the row after m_click,
        // because the callback can lead to setCards, which retires it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
            && m_click)
            m_click(m_index);
    }
    void paintEvent(QPaintEvent *) override
    {
        const QxColorConfig colors;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_selected) {
            const qreal r = MyCardListPage::kRadius;
            const QRectF box(rect());
            QPainterPath path;
            // Qt measures angles from three o'clock and a negative sweep runs clockwise. In a row
            // 600 wide and 32 high with radius 8, the right edge ends at y 24, the first arc goes
            // from (600, 24) to (592, 32), and the second turns from (8, 32) up to (0, 24).
            if (m_last) {
                path.moveTo(box.topLeft());
                path.lineTo(box.topRight());
                path.lineTo(box.right(), box.bottom() - r);
                path.arcTo(QRectF(box.right() - 2 * r, box.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
                path.lineTo(box.left() + r, box.bottom());
                path.arcTo(QRectF(box.left(), box.bottom() - 2 * r, 2 * r, 2 * r), 270, -90);
                path.closeSubpath();
            } else {
                path.addRect(box);
            }
            p.fillPath(path, colors.color14);
        }
        // A one-pixel line at y 0 would be blurred across a pixel edge with antialiasing on. It is
        // drawn after the fill so that the highlight doesn't cover it.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(colors.color38);
        p.drawLine(0, 0, width(), 0);
    }

private:
    int m_index;
    bool m_selected;
    bool m_last;
    std::function<void(int)> m_click;
};

} // namespace

MyCardListPage::MyCardListPage(const QList<BankCardListModel> &cards, int selectIndex,
                               std::function<void(int)> clickBankIndex, QWidget *parent)
    : QWidget(parent)
    , m_click(std::move(clickBankIndex))
{
    setObjectName(QStringLiteral("MyCardListPage"));
    auto *column = new QVBoxLayout(this);
    // Children paint over their parent, so this one-pixel margin keeps them off the straight sides
    // of the frame drawn in paintEvent.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    auto *head = new QWidget(this);
    head->setObjectName(QStringLiteral("cardHead"));
    head->setFixedHeight(kHeadHeight);
    auto *headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(20, 0, 20, 0);
    headRow->setSpacing(0);
    for (const auto &[key, name] :
         { std::pair { "卡号/账号", "headCardNo" }, std::pair { "所属银行", "headBank" } }) {
        QLabel *label = DialogPanel::plainLabel(head, QString(), 13, name);
        // The label starts empty and keeps its source text as a property, from which applyTheme
        // translates it again after each change.
        label->setProperty("key", QString::fromUtf8(key));
        m_heads.append(label);
    }
    // Header and rows share the 20 margin and this width, which keeps the number column aligned.
    // The bank title then starts at 520, a row's logo at 526 and its bank name at 548, because
    // rows also have a spacing of 6.
    m_heads[0]->setFixedWidth(kNumberWidth);
    headRow->addWidget(m_heads[0]);
    headRow->addWidget(m_heads[1], 1);
    column->addWidget(head);

    m_scroll = new QScrollArea(this);
    kit::DragScroll::enable(m_scroll);
    m_scroll->setObjectName(QStringLiteral("cardScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("cardBody"));
    m_rowsLayout = new QVBoxLayout(m_body);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    // This stretch stays the last item; rows are inserted before it, so a short list sits at the
    // top.
    m_rowsLayout->addStretch(1);
    m_scroll->setWidget(m_body);
    m_scroll->viewport()->setAutoFillBackground(false);
    // Must follow setWidget, which turns the fill on for the widget it receives.
    m_body->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);

    WidgetRefresh::attach(this, [this] { applyTheme(); });
    setCards(cards, selectIndex);
}

QWidget *MyCardListPage::row(int index) const
{
    // An index outside the current rows gives null. A pointer returned here is good only until the
    // next setCards.
    return index >= 0 && index < m_rows.size() ? m_rows.at(index) : nullptr;
}

void MyCardListPage::setCards(const QList<BankCardListModel> &cards, int selectIndex)
{
    // Kept for applyTheme, which passes m_cards itself back in; that makes this a self-assignment,
    // which QList handles.
    m_cards = cards;
    m_selected = selectIndex;
    // The old row may be the one whose mouse handler is still running, so it is deleted later.
    // Until then it is hidden and out of the layout, so it neither shows nor takes space.
    for (QWidget *old : std::as_const(m_rows)) {
        m_rowsLayout->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    m_rows.clear();
    const QxColorConfig colors;
    // HexArgb writes #AARRGGBB, the order Qt style sheets read, so a translucent theme colour
    // keeps its alpha.
    const QString textColor = QStringLiteral("color:%1;").arg(colors.color39.name(QColor::HexArgb));
    for (int i = 0; i < cards.size(); ++i) {
        const BankCardListModel &card = cards.at(i);
        auto *row = new CardRow(i, i == selectIndex, i == cards.size() - 1, m_click, m_body);
        row->setObjectName(QStringLiteral("cardRow%1").arg(i));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(20, 0, 20, 0);
        line->setSpacing(6);
        QLabel *number = DialogPanel::plainLabel(row, card.cardNo, 13, "cardNo");
        number->setFixedWidth(kNumberWidth);
        number->setStyleSheet(textColor);
        line->addWidget(number);
        auto *logo = new QLabel(row);
        logo->setObjectName(QStringLiteral("bankLogo"));
        logo->setFixedSize(kLogoSide, kLogoSide);
        logo->setScaledContents(true);
        logo->setProperty("address", card.logo);
        // The guard turns null when the label is deleted, so a picture that arrives after the rows
        // were rebuilt is dropped.
        QPointer<QLabel> guard(logo);
        BankLogoLoader::instance()->load(card.logo, logo, [guard](const QPixmap &picture) {
            if (guard)
                guard->setPixmap(picture);
        });
        line->addWidget(logo);
        QLabel *bank = DialogPanel::plainLabel(row, card.bankName, 13, "bankName");
        bank->setStyleSheet(textColor);
        line->addWidget(bank, 1);
        m_rowsLayout->insertWidget(i, row);
        // Shown and placed now: a row added to a shown list would otherwise wait for a later
        // turn of the event loop, and the list would be drawn without it meanwhile.
        row->show();
        m_rows.append(row);
    }
    m_rowsLayout->activate();
}

void MyCardListPage::paintEvent(QPaintEvent *)
{
    const QxColorConfig colors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colors.color38, 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset centres the one-pixel pen inside the widget: at width 600 the outline
    // runs from 0.5 to 599.5 and fills whole pixels.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

void MyCardListPage::applyTheme()
{
    const QxColorConfig colors;
    for (QLabel *label : std::as_const(m_heads)) {
        label->setText(tr_(label->property("key").toString()));
        label->setStyleSheet(QStringLiteral("color:%1;").arg(colors.color37.name(QColor::HexArgb)));
    }
    // Row text colours are written into style sheets when the rows are built, so a new theme needs
    // new rows.
    setCards(m_cards, m_selected);
}
