#pragma once
// Asset table of the account panel: the HKD and the CNH figures side by side, four rows of
// three cells each; every label carries the formula of its figure as a tooltip.

#include <QColor>
#include <QWidget>

struct UnitAssetInfo;
class QLabel;

class MyTitleShowPage : public QWidget
{
    Q_OBJECT
public:
    // How a figure is coloured: the plain text colour, gold, or by the sign of the value.
    enum class Style { Plain, Gold, Rise, Fall };
    struct Figure
    {
        QString text;
        Style style = Style::Plain;
        bool operator==(const Figure &) const = default;
    };
    static constexpr QRgb kRise = 0xFFFB5B51;
    static constexpr QRgb kFall = 0xFF00BD9A;

    // One cell of the table: its label (a translation key; empty for the blank cell) and the
    // kind of figure shown below it.
    struct Cell
    {
        const char *label;
        int kind; // -1: no figure
    };
    static const Cell kCells[4][3];

    // The text of figure `kind` of one column; "--" for every kind when the record is absent.
    static Figure textShowPrice(const UnitAssetInfo *column, int kind);
    // The financing risk rate: "--", "∞", "0.00%" or the rate in percent.
    static QString riskRateText(const UnitAssetInfo &asset);
    // The formula shown as the tooltip of the label whose translated text is `label`.
    static QString tooltipFor(const QString &label);
    static QColor colorOf(Style style);

    MyTitleShowPage(const UnitAssetInfo *hkd, const UnitAssetInfo *cnh, QWidget *parent = nullptr);

    // Shows other figures in the labels there are: texts, and colours where they changed.
    void setAssets(const UnitAssetInfo *hkd, const UnitAssetInfo *cnh);

    // The value label of `kind` in column 0 (HKD) or 1 (CNH).
    QLabel *valueLabel(int column, int kind) const;
    // The label of `kind` in column 0 or 1.
    QLabel *captionLabel(int column, int kind) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int kKinds = 11;

    QWidget *buildColumn(int column, const QString &heading, const UnitAssetInfo *asset);
    void showFigure(int column, int kind, const UnitAssetInfo *asset);

    QLabel *m_values[2][kKinds] = {};
    // The colour each value label's style sheet carries.
    QColor m_valueColors[2][kKinds];
};
