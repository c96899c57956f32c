/*
 * Shows a labelled stock search field with a suggestion list that opens under it during typing. An
 * edit updates the shared text controller, hides the code of the former choice, runs changeBlock
 * and then searches; the rows found go to searchBlock and into a popup of kit::Overlay. A chosen
 * row comes back as an index into m_rows, so that list must match the panel on screen. Choosing
 * does not rewrite the field here: selectBlock hands the stock to the owner, which can update the
 * view through the controller and setCode().
 */
#include "pages/trade/trade_new/view/search_code_pop_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <algorithm>

#include "kit/overlay.h"
#include "kit/text_controller.h"
#include "pages/main/stock_search.h"
#include "pages/trade/trade_new/manager/trade_color_tool.h"
#include "services/bean/stock_info.h"
#include "utils/translation/translate.h"
#include "widgets/widget_refresh.h"

namespace {
constexpr int kSearchCodePopHeight = 32;
}

SearchCodePopView::SearchCodePopView(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
{
    setObjectName(QStringLiteral("SearchCodePopView"));
    setFixedHeight(kSearchCodePopHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(m_args.leftMargin, 0, 0, 0);
    row->setSpacing(0);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setFixedWidth(m_args.leftWidth);
    QFont font = m_label->font();
    font.setPixelSize(kCaptionPixels);
    m_label->setFont(font);
    row->addWidget(m_label);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("field"));
    m_field->setFixedSize(m_args.fieldWidth, kSearchCodePopHeight);
    m_field->setFont(font);
    m_field->setAttribute(Qt::WA_MacShowFocusRect, false);
    row->addWidget(m_field);
    row->addStretch(1);

    m_code = new QLabel(m_args.code, m_field);
    m_code->setObjectName(QStringLiteral("code"));
    m_code->setTextFormat(Qt::PlainText);
    m_code->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Clicks on the code reach the field beneath, so the caret can still be placed there.
    m_code->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_code->setFont(font);
    // The code lies over the right half of the field, ending 10 pixels before its edge: a width of
    // 200 gives x 100 and width 90.
    m_code->setGeometry(m_args.fieldWidth / 2, 0, m_args.fieldWidth / 2 - 10, kSearchCodePopHeight);
    m_code->setVisible(m_args.isSelectStock && !m_args.code.isEmpty());
    // isVisible() would still be false here because the window is not shown yet; isVisibleTo()
    // tells whether the label will appear with its parent. The margin keeps typed text out of the
    // code's half.
    if (m_code->isVisibleTo(this))
        m_field->setTextMargins(0, 0, m_args.fieldWidth / 2, 0);

    if (m_args.stockCodeVC) {
        m_field->setText(m_args.stockCodeVC->text());
        connect(m_args.stockCodeVC, &kit::TextController::changed, this, [this] {
            // setText() moves the caret to the end even for equal text, so an unchanged text is
            // left alone.
            if (m_field->text() != m_args.stockCodeVC->text())
                m_field->setText(m_args.stockCodeVC->text());
        });
    }
    // textEdited is emitted for user input but not for setText(), so a text coming from the
    // controller starts no search.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_args.stockCodeVC) {
            // Blocking silences the controller for this write, so the text does not come back to
            // the field. Other listeners of its changed signal are not told either; changeBlock is
            // how the owner learns of typing.
            const QSignalBlocker blocker(m_args.stockCodeVC);
            m_args.stockCodeVC->setText(text);
        }
        m_code->hide();
        m_field->setTextMargins(0, 0, 0, 0);
        if (m_args.changeBlock)
            m_args.changeBlock();
        search(text);
    });
    WidgetRefresh::attach(this, [this] { restyle(); });
}

void SearchCodePopView::setCode(const QString &code, bool isSelectStock)
{
    m_args.code = code;
    m_args.isSelectStock = isSelectStock;
    m_code->setText(code);
    const bool shown = isSelectStock && !code.isEmpty();
    m_code->setVisible(shown);
    m_field->setTextMargins(0, 0, shown ? m_args.fieldWidth / 2 : 0, 0);
}

QLabel *SearchCodePopView::codeLabel() const
{
    return m_code->isVisibleTo(this) ? m_code : nullptr;
}

// Answers the panel just while it is the popup on screen. The callers rely on this to avoid
// closing a popup that another widget has opened since.
QWidget *SearchCodePopView::suggestionPanel() const
{
    auto *overlay = kit::Overlay::instance();
    return overlay && m_panel && overlay->popup() == m_panel ? m_panel.data() : nullptr;
}

void SearchCodePopView::search(const QString &text)
{
    auto *overlay = kit::Overlay::instance();
    if (text.isEmpty()) {
        // The form keeps its previous result list.
        m_rows.clear();
        if (overlay && suggestionPanel())
            overlay->closePopup();
        return;
    }
    m_rows = StockSearch::suggestions(text);
    // The owner gets the rows even without an overlay; then just the panel is left out.
    if (m_args.searchBlock)
        m_args.searchBlock(m_rows);
    if (!overlay)
        return;
    // At least the field's width, and wide enough for the names the form's narrow field
    // would cut, within the window.
    const int width = std::min(std::max(m_field->width(), StockSearch::panelWidthFor(m_rows)),
                               std::max(m_field->width(), window()->width()));
    // With a field of 120, names needing 260 and a window of 200, the panel is 200 wide. It does
    // not get narrower than the field, even in a smaller window.
    QWidget *panel
        = StockSearch::buildPanel(m_rows, width, [this](int row) { chooseSuggestion(row); });
    m_panel = panel;
    overlay->showPopup(panel, m_field, QPoint(0, 2));
    m_field->setFocus(); // typing goes on in the field
}

void SearchCodePopView::chooseSuggestion(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // The stock is copied because selectBlock may lead to code that replaces m_rows.
    const auto stock = m_rows[row];
    if (auto *overlay = kit::Overlay::instance(); overlay && suggestionPanel())
        overlay->closePopup();
    if (m_args.selectBlock)
        m_args.selectBlock(stock);
}

// The label and placeholder texts are set here along with the colours, and not in the constructor
// body, so a refresh renews translation and theme together.
void SearchCodePopView::restyle()
{
    const TradeColorTool tool;
    m_label->setText(m_args.leftString.isEmpty() ? tr_("名称/代码") : m_args.leftString);
    m_field->setPlaceholderText(tr_("代码/名称/名称首字母"));
    QPalette labelPalette = m_label->palette();
    labelPalette.setColor(QPalette::WindowText, tool.leftTextColor());
    m_label->setPalette(labelPalette);
    // A style sheet on the field styles its children too: the code takes its own.
    m_code->setStyleSheet(QStringLiteral("QLabel{color:%1;background:transparent;border:none;}")
                              .arg(tool.fieldColor().name(QColor::HexArgb)));
    m_field->setStyleSheet(
        QStringLiteral("QLineEdit{background:transparent;color:%1;border:1px solid %2;"
                       "border-radius:2px;padding:0 8px;}QLineEdit:focus{border-color:%3;}")
            .arg(tool.fieldColor().name(QColor::HexArgb), tool.borderColor().name(QColor::HexArgb),
                 QColor(TradeColorTool::kFocusBorder).name(QColor::HexArgb)));
    QPalette palette = m_field->palette();
    palette.setColor(QPalette::PlaceholderText, tool.hitStringColor());
    palette.setColor(QPalette::Text, tool.fieldColor());
    m_field->setPalette(palette);
}
