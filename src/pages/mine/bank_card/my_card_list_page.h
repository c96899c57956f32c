#pragma once
// The bank-card table: a frame with rounded corners, the header "卡号/账号" and "所属银行",
// and one 32-high row per card (number, bank logo, bank name); the selected row is
// highlighted and a click on a row selects it.

#include <QList>
#include <QWidget>
#include <functional>

#include "services/bean/bank_card_list_model.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

class MyCardListPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeadHeight = 32;
    static constexpr int kRowHeight = 32;
    static constexpr int kNumberWidth = 500;
    static constexpr int kRadius = 8;

    MyCardListPage(const QList<BankCardListModel> &cards, int selectIndex,
                   std::function<void(int)> clickBankIndex, QWidget *parent = nullptr);

    // Redraws with the rows of `cards` and `selectIndex` highlighted.
    void setCards(const QList<BankCardListModel> &cards, int selectIndex);
    // Row `index` ("cardRow<i>"), or null.
    QWidget *row(int index) const;
    int rowCount() const { return int(m_rows.size()); }
    QScrollArea *scrollArea() const { return m_scroll; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTheme();

    std::function<void(int)> m_click;
    QList<BankCardListModel> m_cards;
    int m_selected = 0;
    QList<QLabel *> m_heads;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    QList<QWidget *> m_rows;
};
