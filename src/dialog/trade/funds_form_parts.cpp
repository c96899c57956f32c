/*
 * Builds the widgets and texts that the money dialogs have in common, and keeps a typed amount in
 * step with its text controller. Cards arrive through loadCards, which fills in their tails;
 * cardList turns them into texts with cardText, and pickList makes a clickable row per text and
 * reports an index that cardList maps back to a card. The row height of 30 is used both by the
 * rows and by listHeight, so the two have to change together. The functions keep no state of their
 * own: what outlives a call sits in lambdas tied to widgets or to a pending request.
 */
#include "dialog/trade/funds_form_parts.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "common/color/qx_color_config.h"
#include "dialog/trade/input_format.h"
#include "kit/overlay.h"
#include "kit/text_controller.h"
#include "services/api/bank_card_api.h"
#include "utils/common/app_tool.h"
#include "utils/translation/translate.h"
#include "widgets/dialog_panel.h"
#include "widgets/raised_button.h"
#include "widgets/thin_scroll_bar.h"

namespace FundsFormParts {

namespace {
// One row of a drop-down list: hover shading and a click.
class ListRow : public QLabel
{
public:
    ListRow(const QString &text, std::function<void()> onClick, QWidget *parent)
        : QLabel(text, parent)
        , m_onClick(std::move(onClick))
    {
        // As plain text, a "<" in a bank name shows as written and is not read as markup.
        setTextFormat(Qt::PlainText);
        setFixedHeight(30);
        setContentsMargins(10, 0, 10, 0);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        const QxColorConfig colors;
        // HexArgb writes the alpha channel too, so a translucent theme colour keeps its
        // transparency in the style sheet.
        setStyleSheet(
            QStringLiteral("QLabel{color:%1;font-size:13px;}QLabel:hover{background:%2;}")
                .arg(colors.color39.name(QColor::HexArgb), colors.color10.name(QColor::HexArgb)));
    }

protected:
    // The click counts on release, with the left button and the pointer still inside the row, so a
    // press can be called off by dragging away.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
            && m_onClick)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};
// A 1-px outline over the whole of a list, transparent for the pointer.
class ListEdge : public QWidget
{
public:
    explicit ListEdge(QWidget *list)
        : QWidget(list)
    {
        setObjectName(QStringLiteral("listEdge"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The edge sits in no layout, so it has to watch the list's resize events to keep covering
        // it.
        list->installEventFilter(this);
        setGeometry(list->rect());
        raise();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            raise();
        }
        // False passes the event on, so the scroll area still does its own resize work.
        return false;
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QxColorConfig().color45);
        // A 1-px outline reaches one pixel past the width and height given to drawRect: for a list
        // 240 wide, 239 is passed and columns 0 to 239 are covered, right edge included.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};
} // namespace

void paintPanel(QWidget *panel) { DialogPanel::paintBackground(panel); }

void styleScrollBar(QAbstractScrollArea *scroll)
{
    ThinScrollBar::style(scroll->verticalScrollBar());
}

QLabel *label(QWidget *parent, const QString &text, int pixelSize, const char *objectName)
{
    return DialogPanel::plainLabel(parent, text, pixelSize, objectName);
}

void setColor(QLabel *label, const QColor &color) { DialogPanel::setTextColor(label, color); }

QHBoxLayout *cancelSubmitRow(QWidget *parent, RaisedButton **cancel, RaisedButton **submit)
{
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(30);
    buttons->addStretch(1);
    *cancel = new RaisedButton("取消", parent);
    (*cancel)->setObjectName(QStringLiteral("cancelButton"));
    *submit = new RaisedButton("提交申请", parent);
    (*submit)->setObjectName(QStringLiteral("submitButton"));
    for (RaisedButton *b : { *cancel, *submit }) {
        b->setMinimumWidth(80);
        b->setFixedHeight(28);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    return buttons;
}

// Text travels in a loop: typing emits textEdited, the rule cleans the text, `changed` stores it
// in the controller, and the controller's signal writes it back to the field. It ends there
// because setText does not emit textEdited. The lambdas hold the controller by reference, so it
// has to live as long as the field can be edited.
void bindAmountField(QLineEdit *edit, kit::TextController &controller,
                     std::function<void(const QString &)> changed)
{
    edit->setText(controller.text());
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [edit, &controller, changed](const QString &proposed) {
                         const QString previous = controller.text();
                         const QString result = InputFormat::formatEditUpdate(previous, proposed);
                         // Here `changed` is not called, so no controller signal will correct the
                         // field, which still holds the refused text. With "12.34", typing 5
                         // proposes "12.345", the rule returns "12.34", and that is put back. A
                         // letter typed into "12" ends here as well.
                         if (result == previous) {
                             edit->setText(previous);
                             edit->setCursorPosition(int(previous.size()));
                             return;
                         }
                         changed(result);
                     });
    QObject::connect(&controller, &kit::TextController::changed, edit, [edit, &controller] {
        // Setting an equal text again would clear the field's undo history for nothing.
        if (edit->text() != controller.text())
            edit->setText(controller.text());
        edit->setCursorPosition(int(edit->text().size()));
    });
}

QString cardText(const BankCardListModel &card)
{
    // "尾号1234" in Chinese; a word in another language stands apart from the digits.
    const QString tail = tr_("尾号");
    // "号" is U+53F7, above 0x3000, so the digits follow it directly. A word ending in a Latin
    // letter lies below that and gets a blank; an empty word, or one that already ends in a blank,
    // gets none.
    const bool spaced = !tail.isEmpty() && !tail.back().isSpace() && tail.back().unicode() < 0x3000;
    return card.bankName + QStringLiteral("  ") + tail + (spaced ? QStringLiteral(" ") : QString())
        + card.cardTail;
}

int listHeight(qsizetype count, int maxRows)
{
    // With maxRows 6, two rows give 60, nine give 180 and none gives 0.
    return 30 * int(std::min<qsizetype>(count, maxRows));
}

// The list is returned without a parent, so the caller has to place it in a layout or otherwise
// take ownership. The rows, the edge and the shadow belong to it and go with it.
QWidget *pickList(const QStringList &texts, std::function<void(int)> chosen)
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("pickList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    QPalette palette = scroll->palette();
    palette.setColor(QPalette::Window, QxColorConfig().color07);
    scroll->setPalette(palette);
    scroll->setAutoFillBackground(true);
    auto *rows = new QWidget;
    rows->setAutoFillBackground(true);
    rows->setPalette(palette);
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int i = 0; i < texts.size(); ++i) {
        auto *row = new ListRow(
            texts[i], [chosen, i] { chosen(i); }, rows);
        row->setObjectName(QStringLiteral("pickRow"));
        column->addWidget(row);
    }
    // The stretch takes up spare height, so a short list keeps its rows together at the top.
    column->addStretch(1);
    scroll->setWidget(rows);
    styleScrollBar(scroll);
    // The list lies over the form's captions: an edge and a shadow set it apart in either theme.
    // The edge is drawn over the list, so that the rows keep their whole room.
    new ListEdge(scroll);
    auto *shadow = new QGraphicsDropShadowEffect(scroll);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 90));
    scroll->setGraphicsEffect(shadow);
    return scroll;
}

QWidget *cardList(const QList<BankCardListModel> &cards,
                  std::function<void(const BankCardListModel &)> chosen)
{
    QStringList texts;
    for (const BankCardListModel &card : cards)
        texts << cardText(card);
    // The lambda keeps its own copy of the cards, so a row's index stays valid even if the
    // caller's list changes while the drop-down is open.
    return pickList(texts, [cards, chosen](int i) { chosen(cards.at(i)); });
}

// The figure stays decimal text until it is grouped: 1234.567 is cut to "1234.56" first. An amount
// without a decimal text counts as "0", and a failed cut falls back to "0.00".
QString availableText(double amount)
{
    // The decimal text is cut, not the double: 19.99 × 100 is 1998.9999….
    const QString exact = AppTool::decimalOf(amount).value_or(QStringLiteral("0"));
    return AppTool::formatMoney(AppTool::cutDecimal(exact, 2).value_or(QStringLiteral("0.00")));
}

QStringList penaltyFigures(double currentCash, double amount, double interest,
                           const QString &currency)
{
    // `interest` is a fraction, not a percentage. With cash 1000, amount 200 and interest 0.05,
    // the penalty is 10 and the figures are 1000, 200, 10, 190 and 800. The last takes off the
    // whole amount, since the penalty comes out of the amount itself.
    const double penalty = interest * amount;
    const QString suffix = QStringLiteral("  ") + currency;
    QStringList figures;
    for (const double value :
         { currentCash, amount, penalty, amount - penalty, currentCash - amount })
        figures << AppTool::formatMoney(value, 2) + suffix;
    return figures;
}

void loadCards(const QString &type, QObject *context,
               std::function<void(const QList<BankCardListModel> &)> onCards)
{
    // The reply can arrive after the form is closed, so both callbacks test this pointer before
    // doing anything.
    QPointer<QObject> alive(context);
    BankCardApi::getBankCardList(
        ReqBankList { type },
        [alive, onCards](QList<BankCardListModel> cards) {
            if (!alive || cards.isEmpty())
                return;
            // The tails have to be filled before the hand-over, because cardText reads cardTail.
            for (BankCardListModel &card : cards)
                card.fillCardTail();
            onCards(cards);
        },
        [alive](const BaseResponse &envelope) {
            if (!alive)
                return;
            if (kit::Overlay *overlay = kit::Overlay::instance())
                overlay->toast(envelope.msg);
        });
}

} // namespace FundsFormParts
