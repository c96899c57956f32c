/*
 * Measures laid-out widgets against the text they have to show and returns one line for each text
 * that does not fit. cutTexts hands each visible label, button and header view to the helper for
 * its kind, which appends complaints to the shared `cut` list. Labels and buttons that pass also
 * leave the rectangle of their text in `inks`, and those rectangles are compared in pairs once the
 * walk is done, so the helpers must run first. cutHints works apart from this, on line edits
 * alone. Sizes are read as they stand, so the layout must be settled before a call.
 */
#include "caption_fit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>

namespace {

// Where a widget's text is drawn, in the coordinates of the root.
struct CaptionFitInk
{
    // Lets the pair check leave out widgets nested in each other; it is borrowed for the length of
    // one cutTexts call.
    const QWidget *widget;
    QString text;
    QRect rect;
};

// horizontalAdvance measures a string as a single line, so the text is split first: "ab\nabcd" is
// as wide as "abcd".
int captionFitWidest(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The text is passed in because QWidget has none of its own; a clipping parent is named with an
// empty one. The three-argument arg() fills the places in one pass, so a caption that itself holds
// "%1" is printed unchanged.
QString captionFitName(const QWidget *w, const QString &text)
{
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(QString::fromLatin1(w->metaObject()->className()), text,
             w->objectName().isEmpty() ? QStringLiteral("unnamed") : w->objectName());
}

// Tags would be counted as letters by plain font metrics, so captionFitLabel does not measure such
// a text itself.
bool captionFitRich(const QLabel *label)
{
    return label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// The rectangle a text of `size` takes in `box` under `alignment`.
QRect captionFitPlace(const QRect &box, const QSize &size, Qt::Alignment alignment)
{
    // QRect::right() is left + width - 1, hence the + 1 below. In a box from 10 to 109, a text 30
    // wide starts at 80 when right-aligned and at 45 when centred. With no horizontal flag it
    // starts at the left edge.
    int x = box.left();
    if (alignment & Qt::AlignRight)
        x = box.right() + 1 - size.width();
    else if (alignment & Qt::AlignHCenter)
        x = box.left() + (box.width() - size.width()) / 2;
    int y = box.top();
    if (alignment & Qt::AlignBottom)
        y = box.bottom() + 1 - size.height();
    else if (alignment & Qt::AlignVCenter)
        y = box.top() + (box.height() - size.height()) / 2;
    return QRect(QPoint(x, y), size);
}

bool captionFitIsViewport(const QWidget *w)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(w->parentWidget());
    return area && area->viewport() == w;
}

// The first ancestor (up to `root`) whose area does not hold `local`, a rectangle of `w`. What
// a scrolling viewport does not show is reached by scrolling: the search ends at a viewport.
const QWidget *captionFitClipper(const QWidget *w, const QRect &local, const QWidget *root)
{
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        // Tested before the containment check, so a row scrolled out of sight is no complaint, and
        // ancestors beyond the viewport are not asked either.
        if (captionFitIsViewport(p))
            break;
        const QRect inParent(w->mapTo(p, local.topLeft()), local.size());
        if (!p->rect().contains(inParent))
            return p;
        // The root is itself checked before the climb stops. A window ends it too, as a parent
        // outside the window does not clip it.
        if (p == root || p->isWindow())
            break;
    }
    return nullptr;
}

// Ends in a complaint or in an ink. A word-wrapped label that fits leaves neither, so it takes no
// part in the neighbour check.
void captionFitLabel(const QLabel *label, const QWidget *root, QStringList &cut,
                     QList<CaptionFitInk> &inks)
{
    const QString text = label->text();
    if (text.trimmed().isEmpty())
        return;
    const QString name = captionFitName(label, text);
    if (label->wordWrap()) {
        // heightForWidth gives the height the wrapped text takes at the label's present width, so
        // a label with room for two lines of three is reported.
        if (label->hasHeightForWidth() && label->height() < label->heightForWidth(label->width()))
            cut << name
                    + QStringLiteral(": %1 high, needs %2")
                          .arg(label->height())
                          .arg(label->heightForWidth(label->width()));
        if (const QWidget *p = captionFitClipper(label, label->rect(), root))
            cut << name + QStringLiteral(": clipped by ") + captionFitName(p, QString());
        return;
    }
    // The size hint covers the margins and frame as well as the text. A label below it returns at
    // once, so the same text is not reported again as clipped or as running into a neighbour.
    const QSize hint = label->sizeHint();
    if (label->width() < hint.width() || label->height() < hint.height()) {
        cut << name
                + QStringLiteral(": %1x%2, needs %3x%4")
                      .arg(label->width())
                      .arg(label->height())
                      .arg(hint.width())
                      .arg(hint.height());
        return;
    }
    // For rich text this whole inner rectangle stands for the ink; plain text is narrowed to its
    // own size below.
    QRect ink = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                               -label->margin());
    if (!captionFitRich(label)) {
        const QFontMetrics metrics = label->fontMetrics();
        const QSize size(captionFitWidest(metrics, text),
                         metrics.height() * int(text.count(QLatin1Char('\n')) + 1));
        ink = captionFitPlace(ink, size, label->alignment());
        // Blanks around a one-line text are no ink ("泰林号: " and the number after it).
        if (!text.contains(QLatin1Char('\n'))) {
            qsizetype leading = 0;
            while (leading < text.size() && text.at(leading).isSpace())
                ++leading;
            qsizetype trailing = 0;
            // Text of blanks alone has returned above, so both counts stop at a visible character:
            // "  5 " gives 2 leading and 1 trailing.
            while (trailing < text.size() - leading
                   && text.at(text.size() - 1 - trailing).isSpace())
                ++trailing;
            ink.adjust(metrics.horizontalAdvance(text.left(leading)), 0,
                       -metrics.horizontalAdvance(text.right(trailing)), 0);
        }
    }
    // Only the ink has to lie inside the parents; the empty part of a wide label may stick out.
    if (const QWidget *p = captionFitClipper(label, ink, root)) {
        cut << name + QStringLiteral(": clipped by ") + captionFitName(p, QString());
        return;
    }
    inks << CaptionFitInk { label, text, QRect(label->mapTo(root, ink.topLeft()), ink.size()) };
}

void captionFitButton(const QAbstractButton *button, const QWidget *root, QStringList &cut,
                      QList<CaptionFitInk> &inks)
{
    QString text = button->text();
    // Drops the mnemonic mark as it is drawn: "&Open" becomes "Open", and "Save && Exit" keeps one
    // ampersand, since the first of the pair is followed by another.
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    if (text.trimmed().isEmpty())
        return;
    const QString name = captionFitName(button, text);
    const QFontMetrics metrics = button->fontMetrics();
    int width = captionFitWidest(metrics, text);
    // The icon stands beside the text with 4 pixels between: a text 40 wide with a 16 pixel icon
    // needs 60.
    if (!button->icon().isNull())
        width += button->iconSize().width() + 4;
    const int height = metrics.height() * int(text.count(QLatin1Char('\n')) + 1);
    if (button->width() < width || button->height() < height) {
        cut << name
                + QStringLiteral(": %1x%2, text needs %3x%4")
                      .arg(button->width())
                      .arg(button->height())
                      .arg(width)
                      .arg(height);
        return;
    }
    // Text and icon are placed as one centred block, so a neighbour that touches the icon counts
    // as well.
    const QRect ink = captionFitPlace(button->rect(), QSize(width, height), Qt::AlignCenter);
    if (const QWidget *p = captionFitClipper(button, ink, root)) {
        cut << name + QStringLiteral(": clipped by ") + captionFitName(p, QString());
        return;
    }
    inks << CaptionFitInk { button, text, QRect(button->mapTo(root, ink.topLeft()), ink.size()) };
}

void captionFitHeader(const QHeaderView *header, QStringList &cut)
{
    const QAbstractItemModel *model = header->model();
    if (!model)
        return;
    // The style keeps this margin on both sides of a section's text, so it is added twice to the
    // width.
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int count = header->orientation() == Qt::Horizontal
        ? model->columnCount(header->rootIndex())
        : model->rowCount(header->rootIndex());
    for (int section = 0; section < count; ++section) {
        // A hidden section has size 0 and would be reported for any text.
        if (header->isSectionHidden(section))
            continue;
        const QString text
            = model->headerData(section, header->orientation(), Qt::DisplayRole).toString();
        if (text.trimmed().isEmpty())
            continue;
        // The model may give a section its own font, which can be wider than the header's.
        const QVariant fontValue = model->headerData(section, header->orientation(), Qt::FontRole);
        const QFont font = fontValue.isValid() ? fontValue.value<QFont>() : header->font();
        const QFontMetrics metrics(font);
        const int width = captionFitWidest(metrics, text) + 2 * margin;
        const int height = metrics.height() * int(text.count(QLatin1Char('\n')) + 1);
        const int across
            = header->orientation() == Qt::Horizontal ? header->height() : header->width();
        if (header->sectionSize(section) < width || across < height)
            cut << captionFitName(header, text)
                    + QStringLiteral(": section %1 is %2 wide, needs %3")
                          .arg(section)
                          .arg(header->sectionSize(section))
                          .arg(width);
    }
}

// A label laid inside a button overlaps it by design, so such pairs are not compared.
bool captionFitRelated(const QWidget *a, const QWidget *b)
{
    return a->isAncestorOf(b) || b->isAncestorOf(a);
}

} // namespace

namespace testsupport {

QStringList cutTexts(const QWidget *root)
{
    QStringList cut;
    QList<CaptionFitInk> inks;
    // findChildren returns descendants only, so the root is put in by hand.
    QList<const QWidget *> widgets { root };
    for (const QWidget *w : root->findChildren<QWidget *>())
        widgets << w;
    for (const QWidget *w : widgets) {
        // isVisible() is false while any ancestor up to the window is hidden, so a root not yet
        // shown gives an empty list. Dialogs and popups parented under the root are windows of
        // their own and are left out.
        if (!w->isVisible() || w->window() != root->window())
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(w))
            captionFitLabel(label, root, cut, inks);
        else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            captionFitButton(button, root, cut, inks);
        else if (const auto *header = qobject_cast<const QHeaderView *>(w))
            captionFitHeader(header, cut);
    }
    // Two texts on one line need a gap between them: a caption never runs into its value.
    constexpr int kCaptionFitGap = 2;
    for (qsizetype i = 0; i < inks.size(); ++i) {
        for (qsizetype j = i + 1; j < inks.size(); ++j) {
            const QRect &a = inks.at(i).rect;
            const QRect &b = inks.at(j).rect;
            if (captionFitRelated(inks.at(i).widget, inks.at(j).widget))
                continue;
            // bottom() is the last row inside, so this is one less than the rows shared: rows 0-19
            // and 17-36 give 2 and are skipped as different lines. It is negative for texts wholly
            // above each other.
            const int sharedHeight = qMin(a.bottom(), b.bottom()) - qMax(a.top(), b.top());
            if (sharedHeight <= 2)
                continue;
            // Free pixels between the two: a text ending at 49 and one starting at 50 give 0 and
            // are reported, a start at 52 gives 2 and passes. An overlap comes out negative.
            const int gap
                = a.left() <= b.left() ? b.left() - a.right() - 1 : a.left() - b.right() - 1;
            if (gap < kCaptionFitGap)
                cut << captionFitName(inks.at(i).widget, inks.at(i).text)
                        + QStringLiteral(" runs into ")
                        + captionFitName(inks.at(j).widget, inks.at(j).text);
        }
    }
    return cut;
}

QStringList cutHints(const QWidget *root)
{
    QStringList cut;
    for (const QLineEdit *edit : root->findChildren<QLineEdit *>()) {
        // isVisibleTo(root) holds even before the root is shown, unlike the test in cutTexts. A
        // line edit with text does not draw its hint.
        if (!edit->isVisibleTo(root) || !edit->text().isEmpty()
            || edit->placeholderText().isEmpty())
            continue;
        // The room QLineEdit gives its text: inside the frame (and a style sheet's border and
        // padding), less the text margins and the 2 pixels it keeps free on each side.
        QStyleOptionFrame option;
        // initFrom fills in only what all widgets share; the frame width has to be set here, 0 for
        // an edit without a frame.
        option.initFrom(edit);
        option.rect = edit->rect();
        option.lineWidth = edit->hasFrame()
            ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
            : 0;
        const QRect contents
            = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        const QMargins margins = edit->textMargins();
        // With contents 120 wide and text margins of 8 and 8 the room is 100: a hint 100 wide
        // passes, one of 101 is reported.
        const int room = contents.width() - margins.left() - margins.right() - 4;
        const int needed = edit->fontMetrics().horizontalAdvance(edit->placeholderText());
        if (needed > room)
            cut << QStringLiteral("%1: hint %2 wide in %3")
                       .arg(captionFitName(edit, edit->placeholderText()))
                       .arg(needed)
                       .arg(room);
    }
    return cut;
}

// The dialog must be on screen, or cutTexts finds nothing to measure. Comparing the joined lists
// with "" makes a failure print every cut text at once.
void expectDialogReadsWhole(const QWidget *dialog, bool chinese, int windowWidth)
{
    EXPECT_EQ(cutHints(dialog).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(cutTexts(dialog).join(QLatin1Char('\n')).toStdString(), "");
    if (chinese) {
        EXPECT_EQ(dialog->width(), 360);
    }
    EXPECT_LE(dialog->width(), windowWidth);
}

} // namespace testsupport
