/*
 * Lays out one notice in a dialog of fixed size and shows and closes it through kit::Overlay. The
 * notice's name and body are set once, in the constructor, while colours and translated texts are
 * set in applyTheme, so that they can be renewed while the dialog is open. The notice is copied
 * into m_info, from which applyTheme composes the time line again.
 */
#include "pages/message/message_detail_page.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/overlay.h"
#include "pages/message/notice_text_browser.h"
#include "utils/translation/translate.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/widget_refresh.h"

MessageDetailPage::MessageDetailPage(const MessageInfo &info, QWidget *parent)
    : QWidget(parent)
    , m_info(info)
{
    setObjectName(QStringLiteral("MessageDetailPage"));
    setFixedSize(kWidth, kHeight);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_titleBar = new BaseDialogTitleBar(
        tr_("公告详情"), [this] { dismiss(); }, this);
    column->addWidget(m_titleBar);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(30, 20, 30, 20);
    body->setSpacing(10);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("noticeName"));
    // The name is data, so it is shown letter for letter, even if it looks like markup.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_title->setWordWrap(true);
    // The size is set on the font, not in a style sheet, because the height limit below is
    // measured from this very font. The style sheet in applyTheme sets only the colour and leaves
    // the size alone.
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(18);
    titleFont.setWeight(QFont::Medium);
    m_title->setFont(titleFont);
    // At most two lines.
    m_title->setMaximumHeight(QFontMetrics(titleFont).lineSpacing() * 2 + 2);
    m_title->setText(info.noticeName);
    body->addWidget(m_title);

    m_time = new QLabel(this);
    m_time->setObjectName(QStringLiteral("createtime"));
    m_time->setTextFormat(Qt::PlainText);
    m_time->setAlignment(Qt::AlignHCenter);
    body->addWidget(m_time);

    m_divider = new QWidget(this);
    m_divider->setFixedHeight(1);
    m_divider->setAutoFillBackground(true);
    body->addWidget(m_divider);

    m_content = new NoticeTextBrowser(this);
    m_content->setFrameShape(QFrame::NoFrame);
    m_content->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_content->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content->setNotice(info.noticeContent);
    // The stretch gives the body all the height the other parts leave; a longer notice scrolls
    // inside it.
    body->addWidget(m_content, 1);
    column->addLayout(body, 1);

    // All child widgets must exist by now, as applyTheme uses each without a check.
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

MessageDetailPage *MessageDetailPage::open(const MessageInfo &info)
{
    auto *dialog = new MessageDetailPage(info);
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = true;
    kit::Overlay::present(dialog, options);
    return dialog;
}

void MessageDetailPage::dismiss() { kit::Overlay::dismiss(this); }

void MessageDetailPage::applyTheme()
{
    const QxColorConfig colors;
    m_background = colors.color01;
    m_titleBar->setTitle(tr_("公告详情"));
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(colors.color02.name()));
    // The translated prefix and the time are joined anew here, so the line follows the language.
    m_time->setText(tr_("发布时间") + m_info.createtime);
    m_time->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(colors.color08.name()));
    QPalette dividerPalette = m_divider->palette();
    dividerPalette.setColor(QPalette::Window, colors.color38);
    m_divider->setPalette(dividerPalette);
    QPalette contentPalette = m_content->palette();
    // A text view paints its background with Base, not with Window as the divider does.
    contentPalette.setColor(QPalette::Base, colors.color01);
    contentPalette.setColor(QPalette::Text, colors.color02);
    m_content->setPalette(contentPalette);
    // The dialog's own background is drawn in paintEvent from m_background, which is no palette
    // colour, so a repaint has to be asked for.
    update();
}

void MessageDetailPage::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), m_background); }
