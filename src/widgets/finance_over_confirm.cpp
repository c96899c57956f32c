#include "widgets/finance_over_confirm.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/overlay.h"
#include "utils/common/app_tool.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/widget_refresh.h"

namespace {

// Plain-text label of `pixelSize` (server text never reads as rich text).
QLabel *textLabel(QWidget *parent, const QString &text, int pixelSize,
                  const char *objectName = nullptr)
{
    auto *l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    if (objectName)
        l->setObjectName(QString::fromUtf8(objectName));
    QFont font = l->font();
    font.setPixelSize(pixelSize);
    l->setFont(font);
    return l;
}

void setColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

void paintPanel(QWidget *panel)
{
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QxColorConfig().color01);
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
}


// `text` with each "%s" replaced by the next of `values`, in order.
QString fill(QString text, const QStringList &values)
{
    qsizetype from = 0;
    for (const QString &value : values) {
        const qsizetype at = text.indexOf(QStringLiteral("%s"), from);
        if (at < 0)
            break;
        text.replace(at, 2, value);
        from = at + value.size();
    }
    return text;
}

} // namespace

FinanceOverConfirm::FinanceOverConfirm(const FinanceOverLetter &letter, QWidget *parent)
    : QWidget(parent)
    , m_letter(letter)
{
    setObjectName(QStringLiteral("financeOverConfirm"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new MyAlertHeadPage(
        tr_("融资提前终止确认书"), [this] { kit::Overlay::dismiss(this); }, this));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 14, 20, 20);
    body->setSpacing(12);
    column->addLayout(body);
    for (int i = 0; i < 5; ++i) {
        QLabel *p = textLabel(this, QString(), 13);
        p->setObjectName(QStringLiteral("letterParagraph%1").arg(i));
        p->setWordWrap(true);
        m_paragraphs << p;
        body->addWidget(p);
    }
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

FinanceOverConfirm *FinanceOverConfirm::open(const FinanceOverLetter &letter,
                                             bool dismissOnTapOutside)
{
    auto *page = new FinanceOverConfirm(letter);
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = dismissOnTapOutside;
    kit::Overlay::present(page, options);
    return page;
}

QStringList FinanceOverConfirm::paragraphs() const
{
    QStringList texts;
    for (const QLabel *p : m_paragraphs)
        texts << p->property("plain").toString();
    return texts;
}

void FinanceOverConfirm::applyTheme()
{
    const bool english = Messages::instance()->isEnglish();
    setFixedWidth(english ? 420 : 390);
    paintPanel(this);
    const QxColorConfig colors;
    const QStringList texts {
        fill(tr_("尊敬的%s客户"), { m_letter.realName }),
        tr_("您好!"),
        fill(tr_("融资终止时间说明"), { m_letter.stopDate }),
        fill(tr_("融资终止罚息说明"),
             { AppTool::formatMoney(m_letter.currentMoney),
               AppTool::formatMoney(m_letter.penaltyInterest),
               AppTool::formatMoney(m_letter.drawTotal) }),
        tr_("请您确认以上信息, 谢谢"),
    };
    // Plain text: the name and the date come from the server.
    const QString indent = QStringLiteral("    ");
    for (int i = 0; i < 5; ++i) {
        m_paragraphs[i]->setProperty("plain", texts[i]);
        m_paragraphs[i]->setText((i == 0 ? QString() : indent) + texts[i]);
        setColor(m_paragraphs[i], colors.color39);
        // Wrapped labels of a fixed-width dialog: reserve the height of the wrapped text.
        m_paragraphs[i]->setMinimumHeight(m_paragraphs[i]->heightForWidth(width() - 40));
    }
    adjustSize();
}
