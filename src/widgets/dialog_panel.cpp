/*
 * Helpers that build and style the parts of a dialog. column comes first, since addMessage adds to
 * the layout it returns; the widgets are created as children of the dialog or parent passed in.
 * Translated widths and theme colours are worked out at the moment of the call, so a change of
 * language or theme needs another call.
 */
#include "widgets/dialog_panel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "common/color/qx_color_config.h"
#include "utils/translation/translate.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/raised_button.h"

namespace DialogPanel {

QVBoxLayout *column(QWidget *dialog, const QString &title, std::function<void()> onClose,
                    BaseDialogTitleBar **titleBar)
{
    dialog->setFixedWidth(kWidth);
    auto *column = new QVBoxLayout(dialog);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(0);
    column->setSizeConstraint(QLayout::SetFixedSize);

    auto *bar = new BaseDialogTitleBar(title, std::move(onClose), dialog);
    // SetFixedSize makes the dialog follow the column's size hint, in width as well, so this fixed
    // bar is what keeps the hint from falling below kWidth.
    bar->setFixedWidth(kWidth);
    column->addWidget(bar);
    *titleBar = bar;
    return column;
}

QLabel *addMessage(QWidget *dialog, QVBoxLayout *column, const QString &name, const QString &text,
                   int bottomMargin)
{
    auto *message = new QLabel(text, dialog);
    message->setObjectName(name);
    message->setWordWrap(true);
    message->setTextFormat(Qt::PlainText);
    // 350 less the 20 margin on each side leaves 310. The fixed width also settles where the text
    // wraps, and so its height.
    message->setFixedWidth(kWidth - 40);
    QFont font = message->font();
    font.setPixelSize(14);
    message->setFont(font);
    auto *box = new QVBoxLayout;
    box->setContentsMargins(20, 20, 20, bottomMargin);
    box->addWidget(message);
    column->addLayout(box);
    return message;
}

void setTextColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

void setTextColorBySheet(QLabel *label, const QColor &color)
{
    label->setStyleSheet(QStringLiteral("color:%1;").arg(color.name(QColor::HexArgb)));
}

QLabel *plainLabel(QWidget *parent, const QString &text, int pixelSize, const char *objectName)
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

// The gap is added to the measured texts but not to minWidth: with a minimum of 64, a text 60 wide
// gives 68, and one 50 wide gives 64. The measure uses the default application font, so captions
// in another family may differ.
int captionWidth(std::initializer_list<const char *> keys, int pixelSize, int minWidth)
{
    constexpr int kCaptionFieldGap = 8;
    QFont font;
    font.setPixelSize(pixelSize);
    const QFontMetrics metrics(font);
    int widest = minWidth;
    for (const char *key : keys)
        widest = std::max(widest, metrics.horizontalAdvance(tr_(key)) + kCaptionFieldGap);
    return widest;
}

void paintBackground(QWidget *panel)
{
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QxColorConfig().color01);
    panel->setPalette(palette);
    // Without this a plain child widget would not fill itself with the Window colour.
    panel->setAutoFillBackground(true);
}

RaisedButton *button(QWidget *dialog, const char *key, const QString &name, int width, int height)
{
    auto *button = new RaisedButton(key, dialog);
    button->setObjectName(name);
    button->setFixedSize(width, height);
    button->setShape(2, 0);
    return button;
}

// Measures with the button's present font, so set the font first. With a minimum of 80, a text 75
// wide gives 87; a shorter text on a later call brings the width back to 80.
void fitWidth(RaisedButton *button, const char *key, int minWidth)
{
    const int text = button->fontMetrics().horizontalAdvance(tr_(key)) + 12;
    button->setFixedWidth(std::max(minWidth, text));
}

} // namespace DialogPanel
