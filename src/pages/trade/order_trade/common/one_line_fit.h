#pragma once
// A figure line of an order form (the margin or estimate line) kept on one line: a long figure
// makes the text smaller, down to a floor, rather than wrap it (a line given a separator goes
// on two lines there before it shrinks); past the floor the line is cut with an ellipsis and the
// whole text goes to its tooltip.

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QObject>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <utility>

namespace OneLineFit {

// Shows `text` in `label` on one line of the label's present width, at `pixelSize` or the
// largest size down to `minPixelSize` at which it fits. With `breakAt` (a separator in the
// text), a line too wide at `pixelSize` goes on two lines at that separator first, and shrinks
// only when a line still does not fit. The label must take its font from setFont (no font in its
// style sheet) and its width from its row (not from its text).
inline void apply(QLabel *label, const QString &text, int pixelSize, int minPixelSize,
                  const QString &breakAt = QString())
{
    const int room = label->contentsRect().width();
    QFont font = label->font();
    const auto widest = [](const QFontMetrics &metrics, const QString &lines) {
        int most = 0;
        for (const QString &line : lines.split(QLatin1Char('\n')))
            most = std::max(most, metrics.horizontalAdvance(line));
        return most;
    };
    QString shown = text;
    font.setPixelSize(pixelSize);
    if (!breakAt.isEmpty() && room > 0 && widest(QFontMetrics(font), text) > room
        && text.contains(breakAt))
        shown.replace(shown.indexOf(breakAt), breakAt.size(), QStringLiteral("\n"));
    int size = pixelSize;
    for (; size > minPixelSize; --size) {
        font.setPixelSize(size);
        if (widest(QFontMetrics(font), shown) <= room)
            break;
    }
    font.setPixelSize(size);
    if (label->font() != font)
        label->setFont(font);
    bool cut = false;
    if (room > 0) {
        QStringList lines = shown.split(QLatin1Char('\n'));
        for (QString &line : lines) {
            const QString whole = line;
            line = QFontMetrics(font).elidedText(line, Qt::ElideRight, room);
            cut = cut || line != whole;
        }
        shown = lines.join(QLatin1Char('\n'));
    }
    label->setText(shown);
    label->setToolTip(cut ? text : QString());
}

// Keeps a line fitted as `apply` does: at once, whenever the label is resized, and on `refit`
// when its text changes. It lives as the label's child and goes with it.
//
// The line keeps the height of its full size whatever size its text takes. Otherwise, in a
// scroll area whose content is about as tall as its view, a smaller text would hide the scroll
// bar, the wider line would take the full size again, the bar would come back and the line
// shrink again, each resize inside the last until the stack runs out.
class Keeper : public QObject
{
public:
    Keeper(QLabel *label, std::function<QString()> text, int pixelSize, int minPixelSize,
           const QString &breakAt = QString())
        : QObject(label)
        , m_label(label)
        , m_text(std::move(text))
        , m_pixelSize(pixelSize)
        , m_minPixelSize(minPixelSize)
        , m_breakAt(breakAt)
    {
        QFont full = label->font();
        full.setPixelSize(pixelSize);
        const QMargins margins = label->contentsMargins();
        label->setMinimumHeight(QFontMetrics(full).height() + margins.top() + margins.bottom()
                                + 2 * label->margin());
        label->installEventFilter(this);
    }
    void refit()
    {
        // A resize that fitting itself caused is answered once, after this fit.
        if (m_fitting) {
            m_again = true;
            return;
        }
        m_fitting = true;
        for (int round = 0; round < 3; ++round) {
            m_again = false;
            apply(m_label, m_text(), m_pixelSize, m_minPixelSize, m_breakAt);
            if (!m_again)
                break;
        }
        m_fitting = false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_label && event->type() == QEvent::Resize)
            refit();
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel *m_label;
    std::function<QString()> m_text;
    int m_pixelSize;
    int m_minPixelSize;
    QString m_breakAt;
    bool m_fitting = false;
    bool m_again = false;
};

} // namespace OneLineFit
