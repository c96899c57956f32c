#pragma once
// The financing records sub-page of the mine tab (258 high): the action bar (46 high) over the
// table of the client's contracts. A tap on a row selects it; the bar offers what the selected
// contract's status allows and opens the termination, agreement, ratio-change, expiry-way and
// letter dialogs the controller asks for.

#include <QColor>
#include <QList>
#include <QWidget>

#include "kit/registry.h"
#include "pages/mine/mine_finance_record/finance_record_logic.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QxIconButton;

class FinanceRecordPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 258;
    static constexpr int kBarHeight = 46;
    static constexpr int kRowHeight = 32;
    static constexpr QRgb kNoteColor = 0xFF8D9CAC;
    static constexpr QRgb kEnabledBorder = 0xFF1E6FAF;
    static constexpr QRgb kEnabledText = 0xFF2992E4;
    static constexpr QRgb kDisabledColor = 0xFF284B66;

    explicit FinanceRecordPage(QWidget *parent = nullptr);

    FinanceRecordLogic *logic() const { return m_logic.get(); }

    // The bar as drawn now: its note (null when not shown), the refresh control and the
    // buttons (null when not shown).
    QLabel *note() const;
    QxIconButton *refreshButton() const;
    QPushButton *button(int number) const; // 1, 2 or 3
    QPushButton *letterButton() const;
    QWidget *bar() const { return m_bar; }
    // The table as drawn now.
    QStringList headerTexts() const;
    int rowCount() const { return m_rows.size(); }
    QWidget *row(int index) const { return m_rows.value(index); }
    QLabel *cell(int row, int column) const;
    QScrollArea *scrollArea() const { return m_scroll; }

private:
    void redraw();
    void drawBar();
    void drawTable();
    void openDialog(FinanceRecordLogic::Dialog dialog);
    void applyTheme();

    kit::Registered<FinanceRecordLogic> m_logic { this };
    QWidget *m_bar = nullptr;
    QHBoxLayout *m_barRow = nullptr;
    QWidget *m_head = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_rowsColumn = nullptr;
    QList<QWidget *> m_rows;
    QList<QList<QLabel *>> m_cells;
};
