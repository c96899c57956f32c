#pragma once
// Building blocks of the small message dialogs shown inside the window: a fixed-width column
// under a title bar with a close icon, a wrapped plain-text message, and the buttons below it.

#include <QString>
#include <functional>
#include <initializer_list>

class BaseDialogTitleBar;
class QColor;
class QLabel;
class QVBoxLayout;
class QWidget;
class RaisedButton;

namespace DialogPanel {

constexpr int kWidth = 350;

// Lays out `dialog` as a column kWidth wide that fits its content, headed by a title bar whose
// close icon calls `onClose`. Returns the column; `titleBar` receives the bar.
QVBoxLayout *column(QWidget *dialog, const QString &title, std::function<void()> onClose,
                    BaseDialogTitleBar **titleBar);
// Adds a wrapped plain-text message named `name` to the column, 20 from the sides and the top
// and `bottomMargin` from what follows.
QLabel *addMessage(QWidget *dialog, QVBoxLayout *column, const QString &name, const QString &text,
                   int bottomMargin);
void setTextColor(QLabel *label, const QColor &color);
// The same colour in the label's own style sheet, for a label under a widget whose style sheet is
// set again (a theme refresh): that gives a label back the palette of its first polish, and the
// colour set by setTextColor would be lost.
void setTextColorBySheet(QLabel *label, const QColor &color);
// A plain-text label (server and user text never reads as rich text) of `pixelSize`.
QLabel *plainLabel(QWidget *parent, const QString &text, int pixelSize,
                   const char *objectName = nullptr);
// The width of a caption column in which each of `keys`, translated into the current language,
// shows whole in `pixelSize` text with a gap before its field; never less than `minWidth`.
int captionWidth(std::initializer_list<const char *> keys, int pixelSize, int minWidth);
// Fills `panel` with the dialog background of the current theme (call from a theme refresh).
void paintBackground(QWidget *panel);

// A rounded button named `name` with the given size.
RaisedButton *button(QWidget *dialog, const char *key, const QString &name, int width, int height);
// Widens `button` past `minWidth` only as far as its translated text needs.
void fitWidth(RaisedButton *button, const char *key, int minWidth);

} // namespace DialogPanel
