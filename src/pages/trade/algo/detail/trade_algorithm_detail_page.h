#pragma once
// Detail dialog of one algorithmic parent order: two columns of label and value rows, with the
// trigger rows only for a Trigger order. It has no buttons; the close icon closes it.

#include <QHash>
#include <QWidget>

#include "kit/registry.h"
#include "pages/trade/algo/detail/trade_algorithm_detail_logic.h"
#include "services/bean/trade_algorithm_detail.h"

class QLabel;
class QVBoxLayout;
class BaseDialogTitleBar;

class TradeAlgorithmDetailPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int panelWidth = 600;

    explicit TradeAlgorithmDetailPage(const TradeAlgorithmDetail &detail,
                                      QWidget *parent = nullptr);

    // Shows a new dialog for `detail` over the window (a tap outside does not close it).
    static TradeAlgorithmDetailPage *show(const TradeAlgorithmDetail &detail);

    const TradeAlgorithmDetail &detail() const { return m_detail; }
    TradeAlgorithmDetailLogic *logic() const { return m_logic.get(); }
    // The value shown for a label key ("编号", "方向", …), or null when that row is not shown.
    QLabel *valueOf(const QString &key) const { return m_values.value(key); }
    // The label keys of the left and right column, top to bottom.
    QStringList leftKeys() const { return m_leftKeys; }
    QStringList rightKeys() const { return m_rightKeys; }
    // The colour of the direction: the rise colour for "买" (or "Buy"), green otherwise.
    static QColor getColor(const QString &tradeTypeName);
    // The caption of a label key, or null when that row is not shown.
    QLabel *labelOf(const QString &key) const { return m_labels.value(key); }
    // The ascent of the first line `text` makes in `font`, fallback fonts included.
    static int firstLineAscent(const QString &text, const QFont &font);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Entry
    {
        const char *key;
        QString value;
    };
    void build();
    void getTopPart(QVBoxLayout *column);
    void getCenterPart(QVBoxLayout *column);
    QWidget *titleWithContentRow(const char *key, const QString &value);
    void applyTheme();

    TradeAlgorithmDetail m_detail;
    kit::Registered<TradeAlgorithmDetailLogic> m_logic;
    BaseDialogTitleBar *m_titleBar = nullptr;
    QHash<QString, QLabel *> m_values;
    QHash<QString, QLabel *> m_labels;
    QStringList m_leftKeys;
    QStringList m_rightKeys;
    QColor m_background;
};
