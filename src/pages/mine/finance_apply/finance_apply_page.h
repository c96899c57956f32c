#pragma once
// The financing application panel "融资申请" of the mine tab: the open form (period and ratio
// pickers, the lines of the ratio, the note and "申请") while no application is in force, the
// application's terms read-only once one is.

#include <QColor>
#include <QWidget>

#include "kit/registry.h"
#include "pages/mine/finance_apply/finance_apply_logic.h"

class QLabel;
class QScrollArea;
class RaisedButton;
class FinanceBox;

class FinanceApplyPage : public QWidget
{
    Q_OBJECT
public:
    explicit FinanceApplyPage(QWidget *parent = nullptr);

    FinanceApplyLogic *logic() const { return m_logic.get(); }

    // The dim gold of "申请" for users who may not apply, and its live gold.
    static constexpr QRgb kApplyColor = 0xFFF4B019;
    static constexpr QRgb kApplyDimColor = 0xFF7D6837;
    // The dim gold as the theme shows it: kApplyDimColor on the dark panel (the gold about half
    // faded into it), and the gold faded as far into the light panel, not the dark brown.
    static QColor applyDimColor();
    // The grey of the penalty-interest note, in both themes.
    static constexpr QRgb kNoteColor = 0xFF8D9CAC;
    static constexpr int kNoteWidth = 340;
    // The caption column; wider in English, where the boxes give way.
    static constexpr int kCaptionWidth = 100;
    static constexpr int kCaptionWidthEnglish = 130;
    static constexpr int kRowGap = 14;
    static constexpr int kTightRowGap = 6;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void redraw();
    void applyTheme();
    // Gives a wrapped value the height of its lines at its width.
    static void fitHeight(QLabel *value);
    // Closes the rows up (down to kTightRowGap, and the space under the last) where the scroll
    // area is too low for them at their usual gaps, so that no row is cut by its edge.
    void fitRows();
    void openPeriodList();
    void openRatioList();

    kit::Registered<FinanceApplyLogic> m_logic;
    QLabel *m_title = nullptr;
    QWidget *m_mark = nullptr;
    QScrollArea *m_scroll = nullptr;
    // The scroll area's viewport, as the event filter was installed on it.
    QObject *m_scrollViewport = nullptr;
    QList<QLabel *> m_captions;
    FinanceBox *m_account = nullptr;
    QLabel *m_currency = nullptr;
    FinanceBox *m_period = nullptr;
    FinanceBox *m_ratio = nullptr;
    QLabel *m_yearRate = nullptr;
    QLabel *m_warnLine = nullptr;
    QLabel *m_closeLine = nullptr;
    QLabel *m_note = nullptr;
    QWidget *m_footer = nullptr;
    RaisedButton *m_apply = nullptr;
};
