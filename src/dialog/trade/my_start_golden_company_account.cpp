/*
 * Shows a piece of server HTML in a fixed-width dialog that grows with its content up to a limit.
 * The text is capped in size once, in the constructor, and then given to the browser widget. The
 * refresh callback sets colours and measures the document again, since a new font or style can
 * change its height.
 */
#include "dialog/trade/my_start_golden_company_account.h"

#include <QTextDocument>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "dialog/trade/funds_form_parts.h"
#include "kit/overlay.h"
#include "pages/message/notice_text_browser.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/widget_refresh.h"

namespace {
// The limit counts UTF-8 bytes, not characters: a Chinese character usually takes three, so far
// fewer of them fit than Latin letters.
QString capped(const QString &html)
{
    const QByteArray bytes = html.toUtf8();
    if (bytes.size() <= MyStartGoldenCompanyAccount::kMaxHtmlBytes)
        return html;
    // Cut on a character boundary: a partial UTF-8 sequence at the end is dropped.
    QString cut = QString::fromUtf8(bytes.left(MyStartGoldenCompanyAccount::kMaxHtmlBytes));
    if (cut.endsWith(QChar::ReplacementCharacter))
        cut.chop(1);
    return cut;
}
} // namespace

MyStartGoldenCompanyAccount::MyStartGoldenCompanyAccount(const QString &bankInfo, QWidget *parent)
    : QWidget(parent)
    , m_bankInfo(capped(bankInfo))
{
    setObjectName(QStringLiteral("companyAccountDialog"));
    setFixedWidth(460);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The title has no translation: it shows as written in both languages.
    column->addWidget(new BaseDialogTitleBar(
        QStringLiteral("公司银行账户"), [this] { kit::Overlay::dismiss(this); }, this));
    m_browser = new NoticeTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("companyAccountHtml"));
    m_browser->setFrameShape(QFrame::NoFrame);
    // The default style sheet applies to HTML inserted after it is set, so this has to come before
    // setNotice, or the links would miss their colour.
    m_browser->document()->setDefaultStyleSheet(
        QStringLiteral("a{color:#FCBD31;text-decoration:underline;}"));
    m_browser->setNotice(m_bankInfo);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 12, 20, 20);
    body->addWidget(m_browser);
    column->addLayout(body);
    WidgetRefresh::attach(this, [this] {
        FundsFormParts::paintPanel(this);
        const QxColorConfig colors;
        m_browser->setStyleSheet(QStringLiteral("QTextBrowser{background:transparent;color:%1;}")
                                     .arg(colors.color39.name(QColor::HexArgb)));
        m_browser->viewport()->setAutoFillBackground(false);
        // Polishing applies the style sheet first, so that font() below returns the font really
        // used for the measurement.
        m_browser->ensurePolished();
        m_browser->document()->setDefaultFont(m_browser->font());
        // 420 is the dialog's 460 less the body's side margins of 20 each; a change to either has
        // to be made here too.
        m_browser->document()->setTextWidth(420);
        const int height = int(m_browser->document()->size().height()) + 4;
        // A document 30 high gives 34 and is raised to 60; one 900 high is held at 400 and scrolls
        // inside the browser.
        m_browser->setFixedHeight(std::clamp(height, 60, 400));
        adjustSize();
    });
}

MyStartGoldenCompanyAccount *MyStartGoldenCompanyAccount::open(const QString &bankInfo)
{
    auto *dialog = new MyStartGoldenCompanyAccount(bankInfo);
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    kit::Overlay::present(dialog, options);
    return dialog;
}
