#pragma once
// The contract detail dialog: the contract's rows, its exercise under review and exercise
// records, and for a contract awaiting its agreement the area that uploads and registers the
// signed PDF.

#include <QList>
#include <QWidget>

#include "kit/registry.h"
#include "pages/trade/option/option_pop_detail_logic.h"
#include "services/bean/trade_option_model.h"

class QLabel;
class QPushButton;
class QScrollArea;
class MyAlertHeadPage;

class OptionPopDetailPage : public QWidget
{
    Q_OBJECT
public:
    OptionPopDetailPage(const TradeOptionModel &model, qint64 status, int detailType = 0,
                        QWidget *parent = nullptr);

    // Shows the dialog for `model` as a modal panel that a tap outside does not close.
    static OptionPopDetailPage *open(const TradeOptionModel &model, qint64 status,
                                     int detailType = 0);

    OptionPopDetailLogic *logic() const { return m_logic.get(); }
    const TradeOptionModel &model() const { return m_model; }
    qint64 status() const { return m_status; }
    int detailType() const { return m_detailType; }
    // The label and value texts shown, in order (titles have an empty value).
    QList<QPair<QString, QString>> shownRows() const;
    QScrollArea *rowsArea() const { return m_scroll; }
    // The agreement area's parts (null unless the status is 6).
    QPushButton *pdfIcon() const { return m_pdfIcon; }
    QLabel *pdfCaption() const { return m_pdfCaption; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *confirmButton() const { return m_confirm; }

private:
    void buildRows();
    void redrawAgreement();
    void applyTheme();

    kit::Registered<OptionPopDetailLogic> m_logic { this };
    TradeOptionModel m_model;
    qint64 m_status = 0;
    int m_detailType = 0;
    MyAlertHeadPage *m_head = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_rows = nullptr;
    QList<QLabel *> m_rowLabels;
    QList<QLabel *> m_rowValues;
    QPushButton *m_pdfIcon = nullptr;
    QLabel *m_pdfCaption = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_confirm = nullptr;
};
