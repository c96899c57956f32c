/*
 * Builds the toolbar's widgets once in the constructor and puts every changing text, colour and
 * image on them in applyTheme, which setValues calls and which is also handed to WidgetRefresh.
 * Clicks leave through the four functions in Actions, each of which may be empty. A click changes
 * nothing on the bar itself: the mark and the arrow move only when the owner calls setValues. The
 * values given there are stored so that a redraw for another reason can show them again.
 */
#include "pages/message/message_button_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "common/color/qx_color_config.h"
#include "common/image/qx_theme_image.h"
#include "pages/message/message_click_area.h"
#include "utils/translation/translate.h"
#include "widgets/image_loader.h"
#include "widgets/qx_choose_market_btn.h"
#include "widgets/widget_refresh.h"

namespace {

// The figures are 0xAARRGGBB. QColor's constructor from such a figure ignores the top byte and
// makes the colour opaque.
const QColor kMessageButtonGold(0xFFF4B019);
const QColor kMessageButtonRed(0xFFFB5B51);

// The two-argument arg() fills %1 and %2 together, then each single one fills the lowest place
// left, so red, green and blue must follow in this order. With the gold 0xFFF4B019 the hover
// background reads rgba(244, 176, 25, 30), a faint tint of the border.
QString outlined(const QColor &border, const QColor &text)
{
    return QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 4px; color: %2;"
                          " background: transparent; font-size: 13px; }"
                          "QPushButton:hover { background: rgba(%3, %4, %5, 30); }")
        .arg(border.name(), text.name())
        .arg(border.red())
        .arg(border.green())
        .arg(border.blue());
}

} // namespace

MessageButtonPage::MessageButtonPage(Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("MessageButtonPage"));
    setFixedHeight(kHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 0, 10, 0);
    row->setSpacing(0);

    m_selectAll = new MessageClickArea(
        [this] {
            // Asks for the opposite of the mark last given to setValues: while it is off, a click
            // sends true. m_isAll is not flipped here, so until the owner answers with setValues a
            // second click asks for the same value again.
            if (m_actions.selectAll)
                m_actions.selectAll(!m_isAll);
        },
        this);
    m_selectAll->setObjectName(QStringLiteral("selectAll"));
    // The layout sits on the click area, which makes the image and the text its children. Such
    // labels do not take mouse events themselves, so a click on either reaches the area.
    auto *selectRow = new QHBoxLayout(m_selectAll);
    selectRow->setContentsMargins(0, 0, 0, 0);
    selectRow->setSpacing(6);
    m_checkImage = new QLabel(m_selectAll);
    m_checkImage->setObjectName(QStringLiteral("selectAllImage"));
    m_checkImage->setFixedSize(15, 15);
    // The picture is stretched to the 15 x 15 box whatever size the file has.
    m_checkImage->setScaledContents(true);
    m_selectAllText = new QLabel(m_selectAll);
    m_selectAllText->setObjectName(QStringLiteral("selectAllText"));
    m_selectAllText->setTextFormat(Qt::PlainText);
    selectRow->addWidget(m_checkImage);
    selectRow->addWidget(m_selectAllText);
    row->addWidget(m_selectAll);
    row->addSpacing(20);

    m_markRead = new QPushButton(this);
    m_markRead->setObjectName(QStringLiteral("markReadButton"));
    m_markRead->setFixedSize(100, 26);
    m_markRead->setCursor(Qt::PointingHandCursor);
    // The bar is the context object, so the connection ends with it and the lambda cannot run on a
    // destroyed bar.
    connect(m_markRead, &QPushButton::clicked, this, [this] {
        if (m_actions.markRead)
            m_actions.markRead();
    });
    row->addWidget(m_markRead);
    row->addSpacing(12);

    m_remove = new QPushButton(this);
    m_remove->setObjectName(QStringLiteral("deleteButton"));
    m_remove->setFixedSize(80, 26);
    m_remove->setCursor(Qt::PointingHandCursor);
    connect(m_remove, &QPushButton::clicked, this, [this] {
        if (m_actions.remove)
            m_actions.remove();
    });
    row->addWidget(m_remove);
    // Takes up the spare width, which pushes the filter box to the right end.
    row->addStretch(1);

    m_filterBox = new MessageClickArea(
        [this] {
            if (m_actions.openFilter)
                m_actions.openFilter();
        },
        this);
    m_filterBox->setObjectName(QStringLiteral("filterBox"));
    m_filterBox->setFixedSize(100, 26);
    auto *filterRow = new QHBoxLayout(m_filterBox);
    filterRow->setContentsMargins(10, 0, 8, 0);
    m_filterText = new QLabel(m_filterBox);
    m_filterText->setObjectName(QStringLiteral("filterText"));
    m_filterText->setTextFormat(Qt::PlainText);
    m_arrow = new QLabel(m_filterBox);
    m_arrow->setObjectName(QStringLiteral("filterArrow"));
    m_arrow->setFixedSize(QxChooseMarketBtn::kArrowWidth, QxChooseMarketBtn::kArrowWidth);
    m_arrow->setAlignment(Qt::AlignCenter);
    filterRow->addWidget(m_filterText, 1);
    filterRow->addWidget(m_arrow);
    row->addWidget(m_filterBox);

    // Comes last because applyTheme uses the child widgets without checking them, so all of them
    // must exist before a refresh can run.
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

void MessageButtonPage::setValues(bool isAll, bool dropDown, const QString &filterLabel)
{
    m_isAll = isAll;
    m_dropDown = dropDown;
    m_filterLabel = filterLabel;
    // Redraws even when the values are the same, so the owner may call this on each of its own
    // updates.
    applyTheme();
}

void MessageButtonPage::applyTheme()
{
    const QxColorConfig colors;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colors.color01);
    setPalette(pal);
    // A plain QWidget child paints its palette's Window colour only with this set.
    setAutoFillBackground(true);

    const QString check = m_isAll
        ? QxThemeImage::instance().configImage(QStringLiteral("message_select"))
        : QStringLiteral("assets/images/message_normal.png");
    m_checkImage->setProperty("imagePath", check);
    m_checkImage->setPixmap(ImageLoader::pixmap(check, 15));
    m_selectAllText->setText(tr_("全选"));
    m_selectAllText->setStyleSheet(
        QStringLiteral("color: %1; font-size: 14px;").arg(colors.color02.name()));

    m_markRead->setText(tr_("标记为已读"));
    m_markRead->setStyleSheet(outlined(kMessageButtonGold, kMessageButtonGold));
    m_remove->setText(tr_("删除"));
    m_remove->setStyleSheet(outlined(kMessageButtonRed, kMessageButtonRed));

    // The selector is the object name given in the constructor: the two must stay equal or the
    // border is lost. Naming the box also keeps the border off the labels inside it.
    m_filterBox->setStyleSheet(
        QStringLiteral("#filterBox { border: 1px solid %1; border-radius: 4px; }")
            .arg(colors.color06.name()));
    // The label is kept untranslated and translated at each redraw, so it follows a change of
    // language without a new setValues.
    m_filterText->setText(tr_(m_filterLabel));
    m_filterText->setStyleSheet(
        QStringLiteral("color: %1; font-size: 13px;").arg(colors.color02.name()));
    const QString arrow = QxChooseMarketBtn::arrowImage(m_dropDown);
    m_arrow->setProperty("imagePath", arrow);
    const QPixmap picture = ImageLoader::pixmap(arrow, QxChooseMarketBtn::kArrowWidth);
    // A QLabel holds either a pixmap or a text, and setting one drops the other, so the arrow can
    // change between picture and glyph from one redraw to the next.
    if (!picture.isNull()) {
        m_arrow->setPixmap(picture);
    } else {
        m_arrow->setText(m_dropDown ? QStringLiteral("▴") : QStringLiteral("▾"));
        m_arrow->setStyleSheet(QStringLiteral("color: %1;").arg(colors.color08.name()));
    }
}
