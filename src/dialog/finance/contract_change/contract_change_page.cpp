/*
 * Lays out the ratio-change dialog and keeps it in step with its controller. User actions go to
 * ContractChangeLogic, whose signals come back to open the ratio list, open the confirmation or
 * close the dialog. redraw() copies the state into the widgets, and applyTheme() sets colours and
 * translated texts before calling redraw(). Both end in fitWidth(), since either can change how
 * much room the rows need.
 */
#include "dialog/finance/contract_change/contract_change_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <memory>

#include "common/color/qx_color_config.h"
#include "dialog/finance/contract_change/finance_apply_backups.h"
#include "dialog/finance/contract_change/my_port_change.h"
#include "dialog/trade/funds_form_parts.h"
#include "kit/overlay.h"
#include "pages/mine/finance_apply/finance_box.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"

namespace {
const QString kDash = QStringLiteral("--");
constexpr int kPanelWidth = 390;
constexpr int kRowMargin = 20;
QString orDash(const QString &text) { return text.isEmpty() ? kDash : text; }
} // namespace

// Evaluated on every call, so applyTheme() and openList() pick up a changed language.
int ContractChangePage::boxWidth()
{
    return Messages::instance()->currentLocale() == QStringLiteral("zh_CN") ? 220 : 200;
}

ContractChangePage::ContractChangePage(const RespFinanceRecord &record, QWidget *parent)
    : QWidget(parent)
    , m_logic(this)
{
    setObjectName(QStringLiteral("ContractChangePage"));
    setFixedSize(kPanelWidth, 330);
    ContractChangeLogic *logic = m_logic.get();
    // Stored before the first redraw(), which reads the current ratio from the state.
    logic->state().currentRate = record.leverRate;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(14);
    auto *head = new MyAlertHeadPage(
        tr_("融资比例变更申请"), [logic] { logic->financeChangeCancel(); }, this);
    head->setFixedHeight(38);
    column->addWidget(head);

    // Adds one caption and value row. The caption starts blank and keeps its untranslated key as a
    // property, from which applyTheme() translates it again each time. The order of these calls
    // fixes the order of m_captions, which fitWidth() pairs with its own list of values by index.
    const auto addRow = [&](const char *caption, QWidget *value) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(kRowMargin, 0, kRowMargin, 0);
        row->setSpacing(0);
        QLabel *label = FundsFormParts::label(this, QString(), 14);
        label->setProperty("captionKey", QString::fromUtf8(caption));
        m_captions << label;
        row->addWidget(label);
        row->addWidget(value);
        row->addStretch(1);
        column->addLayout(row);
    };
    // The text is left empty here because redraw() fills it, with a dash for a missing value.
    const auto valueLabel = [&](const char *name) {
        QLabel *label = FundsFormParts::label(this, QString(), 14, name);
        label->setFixedHeight(26);
        return label;
    };
    m_current = valueLabel("currentRate");
    addRow("当前融资比例", m_current);
    m_ratio = new FinanceBox(boxWidth(), [logic] { logic->showPortChange(); }, this);
    m_ratio->setObjectName(QStringLiteral("newRatioBox"));
    m_ratio->setArrow(true);
    addRow("变更融资比例", m_ratio);
    m_closeLine = valueLabel("changeCloseLine");
    addRow("变更后平仓线", m_closeLine);
    m_warnLine = valueLabel("changeWarnLine");
    addRow("变更后预警线", m_warnLine);

    m_note = FundsFormParts::label(this, QString(), 12, "changeNote");
    m_note->setWordWrap(true);
    m_note->setContentsMargins(20, 0, 20, 0);
    column->addWidget(m_note);
    column->addStretch(1);

    m_submit = new RaisedButton("提交", this);
    m_submit->setObjectName(QStringLiteral("changeSubmit"));
    m_submit->setFixedSize(80, 30);
    connect(m_submit, &QPushButton::clicked, logic, [logic] { logic->getPortConfirm(); });
    column->addWidget(m_submit, 0, Qt::AlignHCenter);

    connect(logic, &ContractChangeLogic::portListRequested, this, &ContractChangePage::openList);
    connect(logic, &ContractChangeLogic::listDismissRequested, this,
            [] { PopToastManager::instance()->dissmiss(); });
    connect(logic, &ContractChangeLogic::confirmRequested, this, &ContractChangePage::openConfirm);
    // The ratio list may still be open when the dialog closes, so it is dismissed as well.
    connect(logic, &ContractChangeLogic::closeRequested, this, [this] {
        PopToastManager::instance()->dissmiss();
        kit::Overlay::dismiss(this);
    });
    logic->bind(QString(), this, [this] { redraw(); });
    // Registered last because applyTheme() uses the captions, the box, the note and the button,
    // which must all exist by then.
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

ContractChangePage *ContractChangePage::open(const RespFinanceRecord &record)
{
    auto *page = new ContractChangePage(record);
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    kit::Overlay::present(page, options);
    return page;
}

void ContractChangePage::openList()
{
    // Takes the focus away from whatever inside the dialog holds it before the list opens.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    MyPortChange::showAt(m_ratio, logic()->state().levelRateList, boxWidth());
}

void ContractChangePage::openConfirm()
{
    // The dialog and its controller may go while the confirmation is open; the guarded pointer
    // then makes "确定" send nothing.
    QPointer<ContractChangeLogic> logic(this->logic());
    // The callback must close a confirmation that open() returns only after receiving that
    // callback. A shared holder solves this: the lambda keeps the holder, and the pointer is
    // filled in once open() returns. The QPointer inside does not own the widget, so no ownership
    // cycle arises, and it turns null if the confirmation is already gone.
    auto confirm = std::make_shared<QPointer<FinanceApplyBackups>>();
    *confirm = FinanceApplyBackups::open([logic, confirm] {
        if (logic)
            logic->sendChange();
        // The confirmation closes at once; the reply comes to the ratio-change dialog.
        if (*confirm)
            kit::Overlay::dismiss(*confirm);
    });
}

// Reads everything from the state, so it can run at any time and in any number. An empty ratio
// shows the prompt in the box, and empty lines show a dash.
void ContractChangePage::redraw()
{
    const ContractChangeState &s = logic()->state();
    m_current->setText(orDash(s.currentRate));
    m_ratio->setValue(s.ratioStr, tr_("请选择"));
    m_closeLine->setText(orDash(s.closeLineStr));
    m_warnLine->setText(orDash(s.warnLineStr));
    m_submit->setEnabled(!s.submitting);
    fitWidth();
}

void ContractChangePage::fitWidth()
{
    // The panel is 390 wide unless a caption and its value need more room beside each other
    // (the English captions beside the new-ratio box): it widens rather than cut them.
    const QWidget *values[] = { m_current, m_ratio, m_closeLine, m_warnLine };
    // Finds the widest caption and value pair; the index is also bounded by the number of
    // captions. minimumWidth() counts too, because a width fixed on a widget appears there but not
    // necessarily in its size hint.
    int widest = 0;
    for (int i = 0; i < int(std::size(values)) && i < m_captions.size(); ++i) {
        const QWidget *value = values[i];
        widest = std::max(widest,
                          m_captions.at(i)->sizeHint().width()
                              + std::max(value->sizeHint().width(), value->minimumWidth()));
    }
    // With a 150 wide caption beside a 220 box, 40 + 370 gives 410 and the panel widens; with a
    // 110 caption, 40 + 330 gives 370 and it stays at 390. Shorter captions after a language
    // change bring it back to 390.
    setFixedWidth(std::max(kPanelWidth, 2 * kRowMargin + widest));
}

void ContractChangePage::applyTheme()
{
    FundsFormParts::paintPanel(this);
    const QxColorConfig colors;
    for (QLabel *caption : m_captions) {
        caption->setText(tr_(caption->property("captionKey").toString()));
        FundsFormParts::setColor(caption, colors.color37);
    }
    for (QLabel *value : { m_current, m_closeLine, m_warnLine })
        FundsFormParts::setColor(value, colors.color39);
    // The box takes its new width before redraw() below, where fitWidth() measures it.
    m_ratio->setBoxWidth(boxWidth());
    m_ratio->applyTheme();
    m_note->setText(tr_("变更说明1"));
    FundsFormParts::setColor(m_note, colors.color44);
    m_submit->setColors(colors.color42, QColor(0xFF222222));
    // Comes last so that the prompt is translated again and the panel is measured with the new
    // captions.
    redraw();
}
