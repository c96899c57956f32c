#pragma once
// The statement dialog (360 x 480): the head, the password note, the date range and the list
// of statements with their "发送" buttons. Making it registers its controller, which loads the
// default range at once; the close icon removes both.

#include <QWidget>

#include "dialog/mine/statement/mine_statement_logic.h"
#include "kit/registry.h"

class BaseDialogTitleBar;
class DateRangePicker;
class QLabel;
class QPushButton;
class StatementListPage;

class MineStatementPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 480;

    explicit MineStatementPage(QWidget *parent = nullptr);

    // Makes the dialog and shows it in the window's overlay; a tap outside does not close it.
    static MineStatementPage *open();

    MineStatementLogic *logic() const { return m_logic.get(); }
    BaseDialogTitleBar *titleBar() const { return m_titleBar; }
    QLabel *note() const { return m_note; }
    QPushButton *dateBox() const { return m_dateBox; }
    StatementListPage *list() const { return m_list; }

    DateRangePicker *showDataRangeDialog();

private:
    void redraw();
    void applyTheme();

    kit::Registered<MineStatementLogic> m_logic { this };
    BaseDialogTitleBar *m_titleBar = nullptr;
    QLabel *m_note = nullptr;
    QLabel *m_rangeLabel = nullptr;
    QPushButton *m_dateBox = nullptr;
    StatementListPage *m_list = nullptr;
};
