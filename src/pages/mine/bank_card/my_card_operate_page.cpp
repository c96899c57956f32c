/*
 * Lays out the note, the refresh icon and four outlined buttons, and decides their state in one
 * place: look() turns the card count and the role into an enabled flag and a colour. setCards
 * stores both values and applies look() to each button; applyTheme renews the texts and then calls
 * setCards with the stored values, because the colours depend on the theme. The Button enum, the
 * two text tables and the list of callbacks share one order and must change together.
 */
#include "pages/mine/bank_card/my_card_operate_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "common/color/qx_color_config.h"
#include "utils/translation/translate.h"
#include "widgets/qx_icon_button.h"
#include "widgets/widget_refresh.h"

namespace {

// A 60 x 26 button drawn as an outline in one colour (border and text).
class OutlineButton : public QPushButton
{
public:
    explicit OutlineButton(QWidget *parent)
        : QPushButton(parent)
    {
        setFixedSize(60, 26);
        setCursor(Qt::PointingHandCursor);
    }
    // The colour lives in a dynamic property that paintEvent reads back, and the repaint has to be
    // asked for here.
    void setColor(const QColor &color)
    {
        setProperty("outlineColor", color);
        update();
    }

protected:
    // The base painting is not called, so the style draws no hover, pressed or focus look; the
    // colour alone shows the state.
    void paintEvent(QPaintEvent *) override
    {
        const QColor color = property("outlineColor").value<QColor>();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(color, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        QFont f = font();
        f.setPixelSize(13);
        p.setFont(f);
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

// Both tables are indexed by the Button values. The first holds the source texts that applyTheme
// translates, the second the object names.
const char *const kKeys[] = { "增加", "修改", "查看", "删除" };
const char *const kNames[] = { "addButton", "modifyButton", "checkButton", "deleteButton" };

} // namespace

MyCardOperatePage::MyCardOperatePage(int count, int organUserType, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_count(count)
    , m_role(organUserType)
{
    setObjectName(QStringLiteral("MyCardOperatePage"));
    setFixedHeight(kHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 20, 0);
    row->setSpacing(20);

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("oneCardNote"));
    m_note->setTextFormat(Qt::PlainText);
    m_note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont noteFont = m_note->font();
    noteFont.setPixelSize(13);
    m_note->setFont(noteFont);
    QSizePolicy notePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    notePolicy.setRetainSizeWhenHidden(true); // the buttons stay at the right
    m_note->setSizePolicy(notePolicy);
    row->addWidget(m_note, 1);

    BtnInfo refresh;
    refresh.image = QStringLiteral("assets/images/list_icon_refresh.png");
    refresh.hoverImage = QStringLiteral("assets/images/list_icon_refresh_hover.png");
    refresh.imageWidth = 18;
    m_refresh = new QxIconButton(
        refresh,
        [this] {
            // An action left unset makes the tap do nothing; calling an empty std::function would
            // throw.
            if (m_actions.refresh)
                m_actions.refresh();
        },
        this);
    m_refresh->setObjectName(QStringLiteral("cardRefresh"));
    row->addWidget(m_refresh);

    // These point into m_actions, not into the constructor's parameter, which has been moved from.
    // The members last as long as the bar, so the click handlers can keep the pointers.
    const std::function<void()> *taps[]
        = { &m_actions.add, &m_actions.modify, &m_actions.check, &m_actions.remove };
    for (int i = 0; i < 4; ++i) {
        auto *button = new OutlineButton(this);
        button->setObjectName(QString::fromLatin1(kNames[i]));
        // Copied for the lambda to capture by value, since the array and the loop index are gone
        // by the time of a click.
        const std::function<void()> *tap = taps[i];
        connect(button, &QPushButton::clicked, this, [tap] {
            if (*tap)
                (*tap)();
        });
        m_buttons[i] = button;
        row->addWidget(button);
    }
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

MyCardOperatePage::Look MyCardOperatePage::look(Button button, int count, int organUserType)
{
    const QxColorConfig colors;
    // Only role 1 is barred from changing cards; -1 is treated like 0 here. With one card and role
    // 0, all buttons but Delete are enabled; with three cards and role 1, only Check is.
    const bool changes = organUserType != 1;
    switch (button) {
    case Add:
        return { changes, changes ? QColor(0xFF2992E4) : colors.color30 };
    case Modify:
        // With no cards it stays in its enabled colour, only inert.
        return { changes && count >= 1, changes ? colors.color43 : colors.color29 };
    case Check:
        return { count >= 1, count >= 1 ? colors.color43 : QColor(0xFF5C5034) };
    // Needs two cards or more, so that one remains after a deletion.
    case Delete: {
        const bool enabled = changes && count >= 2;
        return { enabled, enabled ? QColor(0xFFFB5B51) : colors.color31 };
    }
    }
    return {};
}

void MyCardOperatePage::setCards(int count, int organUserType)
{
    m_count = count;
    m_role = organUserType;
    // Exactly one card, not "fewer than two": with no cards there is nothing to delete and the
    // note stays hidden.
    m_note->setVisible(count == 1);
    for (int i = 0; i < 4; ++i) {
        const Look l = look(Button(i), count, organUserType);
        m_buttons[i]->setEnabled(l.enabled);
        // The cast holds because the constructor fills the array with OutlineButton objects and
        // nothing else does.
        static_cast<OutlineButton *>(m_buttons[i])->setColor(l.color);
        m_buttons[i]->setCursor(l.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

void MyCardOperatePage::applyTheme()
{
    const QxColorConfig colors;
    m_note->setText(tr_("*仅有一张银行卡时,不可删除"));
    m_note->setStyleSheet(QStringLiteral("color:%1;").arg(colors.color44.name(QColor::HexArgb)));
    // Changing a copy of the current info keeps the images and width set in the constructor.
    BtnInfo info = m_refresh->info();
    info.title = tr_("刷新");
    m_refresh->setInfo(info);
    for (int i = 0; i < 4; ++i)
        m_buttons[i]->setText(tr_(QString::fromUtf8(kKeys[i])));
    setCards(m_count, m_role);
}
