/*
 * Shows one notice as a row that can be filled again with another: the constructor builds the
 * widgets, and setInfo stores the notice with its position, derives the preview, colours the row
 * and breaks the preview to the row's width. A resize repeats only the last step. Clicks on the
 * inner selection area report the position, other clicks on the row hand over the stored notice.
 * The selected and read marks are drawn from that notice and not changed here, so a new look needs
 * a new setInfo.
 */
#include "pages/message/message_list_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTextLayout>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "common/image/qx_theme_image.h"
#include "pages/message/message_click_area.h"
#include "pages/message/notice_preview.h"
#include "utils/translation/translate.h"
#include "widgets/image_loader.h"
#include "widgets/widget_refresh.h"

MessageListPage::MessageListPage(int position, const MessageInfo &info,
                                 std::function<void(int)> onSelect,
                                 std::function<void(const MessageInfo &)> onOpen, QWidget *parent)
    : QWidget(parent)
    , m_onSelect(std::move(onSelect))
    , m_onOpen(std::move(onOpen))
{
    setObjectName(QStringLiteral("MessageListPage"));
    setCursor(Qt::PointingHandCursor);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 14, 20, 14);
    column->setSpacing(8);

    auto *first = new QHBoxLayout;
    first->setSpacing(8);
    // The position is read at the time of the click, so a refilled row reports its present place.
    // The area accepts both press and release, which keeps the row's own handler from opening the
    // notice as well.
    m_selectArea = new MessageClickArea(
        [this] {
            if (m_onSelect)
                m_onSelect(m_position);
        },
        this);
    m_selectArea->setObjectName(QStringLiteral("selectArea"));
    auto *selectRow = new QHBoxLayout(m_selectArea);
    selectRow->setContentsMargins(0, 0, 0, 0);
    selectRow->setSpacing(8);
    m_checkImage = new QLabel(m_selectArea);
    m_checkImage->setObjectName(QStringLiteral("checkImage"));
    m_checkImage->setFixedSize(15, 15);
    m_checkImage->setScaledContents(true);
    m_title = new QLabel(m_selectArea);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setTextFormat(Qt::PlainText);
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(16);
    titleFont.setWeight(QFont::Medium);
    m_title->setFont(titleFont);
    selectRow->addWidget(m_checkImage);
    selectRow->addWidget(m_title);
    first->addWidget(m_selectArea, 0);
    m_tag = new QLabel(this);
    m_tag->setObjectName(QStringLiteral("readTag"));
    m_tag->setTextFormat(Qt::PlainText);
    m_tag->setAlignment(Qt::AlignCenter);
    first->addWidget(m_tag, 0);
    // Without the stretch the selection area could grow with the row; the free space to the right
    // of the tag belongs to the row and opens the notice.
    first->addStretch(1);
    column->addLayout(first);

    m_previewLabel = new QLabel(this);
    m_previewLabel->setObjectName(QStringLiteral("preview"));
    m_previewLabel->setTextFormat(Qt::PlainText);
    m_previewLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont previewFont = m_previewLabel->font();
    previewFont.setPixelSize(14);
    m_previewLabel->setFont(previewFont);
    // A label without word wrap asks for at least the width of its text. The preview is broken to
    // the present width, so without this the row could grow but not shrink again.
    m_previewLabel->setMinimumWidth(1);
    column->addWidget(m_previewLabel);

    m_time = new QLabel(this);
    m_time->setObjectName(QStringLiteral("time"));
    m_time->setTextFormat(Qt::PlainText);
    QFont timeFont = m_time->font();
    timeFont.setPixelSize(12);
    m_time->setFont(timeFont);
    column->addWidget(m_time);

    // Fills m_info before the theme callback is attached, since applyTheme reads the selected and
    // read marks from it.
    setInfo(position, info);
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

void MessageListPage::setInfo(int position, const MessageInfo &info)
{
    m_position = position;
    // Must be compared before m_info is overwritten. A null preview means none has been made yet;
    // otherwise a change of the marks alone does not derive the preview again.
    const bool bodyChanged = m_preview.isNull() || info.noticeContent != m_info.noticeContent;
    m_info = info;
    if (bodyChanged)
        m_preview = NoticePreview::text(info.noticeContent);
    m_title->setText(info.noticeName);
    m_time->setText(info.createtime);
    applyTheme();
    layoutPreview();
}

void MessageListPage::applyTheme()
{
    const QxColorConfig colors;
    const QString check = m_info.isSelected
        ? QxThemeImage::instance().configImage(QStringLiteral("message_select"))
        : QStringLiteral("assets/images/message_normal.png");
    m_checkImage->setProperty("imagePath", check);
    m_checkImage->setPixmap(ImageLoader::pixmap(check, 15));
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(colors.color02.name()));
    // Only the figure 1 counts as read; any other shows the unread tag.
    const bool read = m_info.isRead == 1;
    m_tag->setText(tr_(read ? "已读" : "未读"));
    m_tag->setStyleSheet(
        read ? QStringLiteral("color: %1; background: %2; border-radius: 2px; padding: 1px 6px;"
                              " font-size: 12px;")
                   .arg(colors.color08.name(), colors.color38.name())
             : QStringLiteral("color: %1; background: %2; border-radius: 2px; padding: 1px 6px;"
                              " font-size: 12px;")
                   .arg(colors.color09.name(), colors.color19.name()));
    m_previewLabel->setStyleSheet(QStringLiteral("color: %1;").arg(colors.color08.name()));
    m_time->setStyleSheet(QStringLiteral("color: %1;").arg(colors.color06.name()));
}

// Text that fits on one line, or any text while the width is not positive, comes back unchanged.
// Otherwise the result is two lines joined by a line break. If ten equally wide characters fit and
// the text has 25 without spaces, the first line takes ten and the other 15 are cut to what fits
// with an ellipsis.
QString MessageListPage::twoLines(const QString &text, const QFont &font, int width)
{
    if (width <= 0 || text.isEmpty())
        return text;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    first.setLineWidth(width);
    QTextLine second = layout.createLine();
    if (second.isValid())
        second.setLineWidth(width);
    // Each createLine goes on where the line before ended, so the second must have its width
    // first. A valid third line means that text is left over.
    const bool more = second.isValid() && layout.createLine().isValid();
    layout.endLayout();
    if (!second.isValid())
        return text;
    const QString head = text.mid(first.textStart(), first.textLength());
    // Runs to the end of the text, not of the second line: elidedText needs the surplus, or it
    // would find that the text fits and add no ellipsis.
    QString tail = text.mid(second.textStart());
    if (more || QFontMetrics(font).horizontalAdvance(tail) > width)
        tail = QFontMetrics(font).elidedText(tail, Qt::ElideRight, width);
    // The break leaves its space at the end of the first line, and trimming removes it.
    return head.trimmed() + QLatin1Char('\n') + tail;
}

void MessageListPage::layoutPreview()
{
    // The row's margins are 20 on either side.
    const int width = this->width() - 40;
    // Starts from the whole preview and not from the label's shortened text, so a wider row shows
    // more again. A row 340 wide breaks at 300.
    m_previewLabel->setText(twoLines(m_preview, m_previewLabel->font(), width));
}

void MessageListPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPreview();
}

// Accepted so that the release comes to this row and the press goes no further up.
void MessageListPage::mousePressEvent(QMouseEvent *event) { event->accept(); }

void MessageListPage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (m_onOpen)
        m_onOpen(m_info);
}
