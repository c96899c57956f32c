#pragma once
// A row of segmented text buttons with one drawn as selected. It holds no selection of its
// own: a press reports the segment's position, and the owner redraws with setIndex(). A row
// wider than its room scrolls sideways (wheel or the arrows shown at a cut edge).

#include <QWidget>
#include <functional>
#include <optional>

class QScrollArea;

class ButtonSwitchPage : public QWidget
{
    Q_OBJECT
public:
    struct Params
    {
        QStringList titles; // untranslated; translated when drawn
        int index = 0;
        std::function<void(int)> onTap;
        double itemWidth = 0;
        QColor textColor;
        QColor selectedTextColor;
        QColor bgColor;
        QColor selectedBgColor;
        QColor borderColor = QColor(0xFF111111);
        std::optional<QColor> selectedBorderColor; // none: borderColor
        double borderWidth = 1; // 0: no outline
        double itemHeight = 42;
        double radius = 0;
        double textSelectedSize = 14;
    };

    explicit ButtonSwitchPage(Params params, QWidget *parent = nullptr);

    const Params &params() const { return m_params; }
    int index() const { return m_params.index; }
    void setIndex(int index);
    void setTitles(const QStringList &titles);
    // Replaces every parameter (a redraw with new colours, titles or sizes).
    void setParams(Params params);

    int segmentCount() const;
    QWidget *segment(int position) const;

    QSize sizeHint() const override;

    // The arrows at the two edges, shown while the row is wider than its room. An arrow at the
    // end it points to stays in place, dimmed and inert, so that pressing it again never lands
    // on the segment under it; the row keeps room for the arrows at both ends.
    QWidget *leftCue() const;
    QWidget *rightCue() const;
    // Whether `cue` (leftCue() or rightCue()) can scroll the row further.
    static bool cueActive(const QWidget *cue);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void placeCues();
    void scrollBy(int direction);

    Params m_params;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_row = nullptr;
    QList<QWidget *> m_segments;
    QWidget *m_cues[2] = { nullptr, nullptr };
};
