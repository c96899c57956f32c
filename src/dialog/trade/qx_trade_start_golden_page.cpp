/*
 * Builds the deposit notice form and keeps it in step with its logic. Clicks and picked files are
 * handed to the logic, which changes its state and announces an update; redraw then copies the
 * state back into the card, the currency tiles, the receipt slots and the submit button. The
 * amount field stands apart, being tied directly to the state's controller. Texts and colours are
 * set in applyTheme, which ends with a redraw. Leaving the form, moving to the entries list and
 * showing the bank account are started by the logic's signals.
 */
#include "dialog/trade/qx_trade_start_golden_page.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "common/color/qx_color_config.h"
#include "dialog/mine/choose_box_page.h"
#include "dialog/trade/funds_form_parts.h"
#include "dialog/trade/my_start_golden_company_account.h"
#include "dialog/trade/my_trade_start_golden_card.h"
#include "dialog/trade/qx_trade_golden_page.h"
#include "kit/overlay.h"
#include "utils/translation/translate.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/cross_button.h"
#include "widgets/dialog_panel.h"
#include "widgets/file_picker_folder.h"
#include "widgets/image_loader.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"

namespace {
constexpr int kWidth = 360;
// The 40 stands for the left and right margins of 20 set on the form layout. The constructor adds
// it back as kWidth - kInner, so the margins and this value must change together.
constexpr int kInner = kWidth - 40;
// Integer division: 320 * 2 / 7 gives 91, which leaves 229 for the field.
constexpr int kLabelWidth = kInner * 2 / 7;
constexpr int kFieldWidth = kInner - kLabelWidth;
constexpr int kStartGoldenTile = 80;

// The form's widths in the current language: the caption column fits the widest caption, and
// the form grows past 360 when the captions and the three currency tiles need it.
struct StartGoldenWidths
{
    int label; // the caption of a row with a field
    int tilesLabel; // the caption of a row of currency tiles
    int inner; // the form between its margins
    int field;
};

// A caption of 70 keeps the defaults: label 91, tilesLabel 80, inner 320, field 229. A caption of
// 120 widens both caption columns to 120; inner becomes the largest of 320, 120 + 240 and 120 +
// 229, so 360, and field is 240.
StartGoldenWidths startGoldenWidths()
{
    // These are the same keys the constructor gives to the card and the rows. A new row's caption
    // must be added here too, or the column may be too narrow for it.
    const int caption = DialogPanel::captionWidth(
        { "入金银行卡", "入金币种", "入金金额", "到账币种", "上传凭证" }, 14, 0);
    StartGoldenWidths w;
    w.label = std::max(kLabelWidth, caption);
    w.tilesLabel = std::max(kStartGoldenTile, caption);
    w.inner = std::max({ kInner, w.tilesLabel + 3 * kStartGoldenTile, w.label + kFieldWidth });
    w.field = w.inner - w.label;
    return w;
}

QxTradeStartGoldenPage::FilePicker &filePicker()
{
    // One picker serves every form in the process. It is created on first use and stays until
    // setFilePicker replaces it. The native dialog returns an empty path when cancelled.
    static QxTradeStartGoldenPage::FilePicker picker = [](QWidget *parent) {
        return QFileDialog::getOpenFileName(
            parent, QString(), FilePickerFolder::start(QStandardPaths::PicturesLocation),
            tr_("图片") + QStringLiteral(" (*.jpg *.jpeg *.png)"));
    };
    return picker;
}
} // namespace

// One receipt slot: the upload icon while empty, else the picture scaled down to fit, with a
// remove button on its top right corner.
class ReceiptSlot : public QWidget
{
public:
    ReceiptSlot(std::function<void()> onPick, std::function<void()> onRemove, QWidget *parent)
        : QWidget(parent)
        , m_onPick(std::move(onPick))
    {
        setFixedHeight(66);
        setCursor(Qt::PointingHandCursor);
        m_remove = new CrossButton(10, this);
        m_remove->setObjectName(QStringLiteral("removePicture"));
        m_remove->setFixedSize(16, 16);
        m_remove->hide();
        // The slot does not empty itself. The click goes to the logic, and the cleared bytes come
        // back through redraw and setPicture, which then hides this button.
        connect(m_remove, &QAbstractButton::clicked, this, [onRemove] { onRemove(); });
    }

    void setPicture(const QByteArray &bytes)
    {
        // redraw calls this on every update, also for a mere tile click, so unchanged bytes return
        // before the picture is decoded again.
        if (bytes == m_bytes)
            return;
        m_bytes = bytes;
        m_picture = bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
        m_remove->setVisible(!bytes.isEmpty());
        update();
    }
    bool hasPicture() const { return !m_picture.isNull(); }
    QAbstractButton *removeButton() const { return m_remove; }

protected:
    // The width is set from outside after construction, so the button is moved to the right edge
    // on each resize.
    void resizeEvent(QResizeEvent *) override { m_remove->move(width() - 16, 0); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QxColorConfig colors;
        p.setPen(QPen(colors.color45, 1));
        p.setBrush(Qt::NoBrush);
        // The half-pixel inset puts the one-pixel pen on pixel centres, which keeps the frame
        // sharp and inside the widget.
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        if (!m_picture.isNull()) {
            const QRect area = rect().adjusted(2, 2, -2, -2);
            QSize size = m_picture.size();
            // Pictures are only ever scaled down. In a slot of 104 by 66 the area is 100 by 62: a
            // picture of 1000 by 500 becomes 100 by 50, and one of 40 by 30 keeps its size.
            if (size.width() > area.width() || size.height() > area.height())
                size.scale(area.size(), Qt::KeepAspectRatio);
            QRect target(QPoint(0, 0), size);
            target.moveCenter(area.center());
            p.drawImage(target, m_picture);
            // A dark disc under the remove button, so that it shows on any picture.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 150));
            p.drawEllipse(QRectF(width() - 17, 1, 16, 16));
            return;
        }
        // The upload icon, 24 by 24.
        const QPixmap icon = ImageLoader::pixmap(
            QStringLiteral(":/assets/images/trade_golden_upload_picture.png"), 24);
        p.drawPixmap(QPointF((width() - 24) / 2.0, (height() - 24) / 2.0), icon);
    }
    // A filled slot reacts as well, so clicking a picture picks a replacement for it.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onPick();
    }

private:
    std::function<void()> m_onPick;
    CrossButton *m_remove = nullptr;
    QByteArray m_bytes;
    QImage m_picture;
};

QxTradeStartGoldenPage::QxTradeStartGoldenPage(QWidget *parent)
    : QWidget(parent)
    , m_logic(this)
{
    setObjectName(QStringLiteral("startGoldenDialog"));
    const StartGoldenWidths widths = startGoldenWidths();
    setFixedWidth(widths.inner + kWidth - kInner);
    setFocusPolicy(Qt::ClickFocus);
    TradeStartGoldenLogic *logic = m_logic.get();
    TradeStartGoldenState &s = logic->state();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new BaseDialogTitleBar(
        tr_("发起入金"), [logic] { logic->showStartGoldenCancel(); }, this));

    auto *form = new QVBoxLayout;
    form->setContentsMargins(20, 12, 20, 20);
    form->setSpacing(12);
    column->addLayout(form);

    m_content = new QLabel(this);
    m_content->setObjectName(QStringLiteral("instructions"));
    m_content->setTextFormat(Qt::RichText);
    m_content->setWordWrap(true);
    m_content->setFixedWidth(widths.inner);
    // The text holds a single link, so its target is not looked at: activating it requests the
    // bank account.
    connect(m_content, &QLabel::linkActivated, logic, [logic] { logic->getBankInfo(); });
    form->addWidget(m_content);
    m_second = FundsFormParts::label(this, QString(), 13, "instructionsTwo");
    m_second->setWordWrap(true);
    m_second->setFixedWidth(widths.inner);
    form->addWidget(m_second);

    // Adds a caption and returns its line for the caller to fill. The line joins the form at once,
    // so the order of calls is the order on screen. The untranslated key is kept as a property,
    // from which applyTheme sets the text again.
    const auto row = [this, form](const char *key, int labelWidth) {
        auto *line = new QHBoxLayout;
        line->setSpacing(0);
        QLabel *l = FundsFormParts::label(this, QString::fromUtf8(key), 14);
        l->setProperty("key", QString::fromUtf8(key));
        l->setFixedWidth(labelWidth);
        m_labels << l;
        line->addWidget(l);
        form->addLayout(line);
        return line;
    };

    MyAlertButtonPage::Options cardOptions;
    cardOptions.leftMargin = 0;
    cardOptions.textWidth = widths.label;
    cardOptions.fieldWidth = widths.field;
    cardOptions.fieldHeight = 26;
    cardOptions.arrowPicture = QStringLiteral(":/assets/images/btn_down.png");
    const QxColorConfig colors;
    m_card = new MyAlertButtonPage(
        tr_("入金银行卡"), QString(), [this] { showGoldenCard(); }, colors.color37, colors.color39,
        colors.color44, colors.color45, cardOptions, this);
    m_card->setObjectName(QStringLiteral("goldenCard"));
    form->addWidget(m_card);

    QHBoxLayout *golden = row("入金币种", widths.tilesLabel);
    // These codes go into the request as they are. They differ from the codes of the credited
    // currency below, where HKD is 1 and CNH is 2, so values must not be shared between the two
    // rows. 0 means nothing chosen yet.
    for (const auto &[code, value] : { std::pair { "HKD", 2 }, { "USD", 3 }, { "CNH", 4 } }) {
        auto *tile = new ChooseBoxPage(
            QString::fromUtf8(code), kStartGoldenTile, value, s.goldenCurrency,
            [logic](int v) { logic->getRadioButton(v); }, this);
        tile->setObjectName(QStringLiteral("golden") + QString::fromUtf8(code));
        m_golden << tile;
        golden->addWidget(tile);
    }
    golden->addStretch(1);

    QHBoxLayout *money = row("入金金额", widths.label);
    m_money = new QLineEdit(this);
    m_money->setObjectName(QStringLiteral("goldenMoney"));
    m_money->setFixedSize(widths.field, 26);
    // The controller lives in the logic's state, so the typed amount is read from there on submit
    // and not from this widget.
    FundsFormParts::bindAmountField(m_money, s.controller,
                                    [logic](const QString &text) { logic->moneyChanged(text); });
    money->addWidget(m_money);

    QHBoxLayout *account = row("到账币种", widths.tilesLabel);
    for (const auto &[code, value] : { std::pair { "HKD", 1 }, { "CNH", 2 } }) {
        auto *tile = new ChooseBoxPage(
            QString::fromUtf8(code), kStartGoldenTile, value, s.accountCurrency,
            [logic](int v) { logic->getAccountButton(v); }, this);
        tile->setObjectName(QStringLiteral("account") + QString::fromUtf8(code));
        m_account << tile;
        account->addWidget(tile);
    }
    account->addStretch(1);

    QHBoxLayout *upload = row("上传凭证", widths.label);
    QLabel *uploadNote = FundsFormParts::label(this, QString(), 12);
    uploadNote->setProperty("key", QStringLiteral("请上传汇款凭证照片等相关资料"));
    uploadNote->setWordWrap(true);
    m_notes << uploadNote;
    upload->addWidget(uploadNote, 1);

    auto *slotRow = new QHBoxLayout;
    slotRow->setSpacing(20);
    // Indents the slots by the caption width, so that they stand under the field column.
    slotRow->addSpacing(widths.label);
    m_slotOne = new ReceiptSlot([this] { pickPicture(1); },
                                [logic] { logic->showCancelPictureOne(); }, this);
    m_slotOne->setObjectName(QStringLiteral("pictureOne"));
    m_slotTwo = new ReceiptSlot([this] { pickPicture(2); },
                                [logic] { logic->showCancelPictureTwo(); }, this);
    m_slotTwo->setObjectName(QStringLiteral("pictureTwo"));
    for (ReceiptSlot *slot : { m_slotOne, m_slotTwo }) {
        // Two slots and the gap of 20 share the field width: with 229 each slot gets 104, and 104
        // + 20 + 104 = 228 fits.
        slot->setFixedWidth((widths.field - 20) / 2);
        slotRow->addWidget(slot);
    }
    slotRow->addStretch(1);
    form->addLayout(slotRow);

    QLabel *note = FundsFormParts::label(this, QString(), 12);
    note->setProperty(
        "key",
        QStringLiteral(
            "说明：预估到账时间为1~4个工作日，实时进度及实际到账 情况请至[我的资金流水]中查看"));
    note->setWordWrap(true);
    note->setFixedWidth(widths.inner);
    m_notes << note;
    form->addWidget(note);

    m_submit = new RaisedButton("提交", this);
    m_submit->setObjectName(QStringLiteral("submitButton"));
    m_submit->setFixedSize(80, 28);
    connect(m_submit, &QPushButton::clicked, logic, [logic] { logic->tradeStartGolden(); });
    form->addWidget(m_submit, 0, Qt::AlignHCenter);

    connect(logic, &TradeStartGoldenLogic::closeRequested, this,
            [this] { kit::Overlay::dismiss(this); });
    // Follows a submit whose outcome is not known. The form goes before the list opens, so the
    // same notice cannot be sent again from it.
    connect(logic, &TradeStartGoldenLogic::entriesRequested, this, [this] {
        kit::Overlay::dismiss(this);
        QxTradeGoldenPage::open();
    });
    // The form is not dismissed here, so the input is kept while the user reads the account
    // details.
    connect(logic, &TradeStartGoldenLogic::bankInfoArrived, this,
            [](const QString &html) { MyStartGoldenCompanyAccount::open(html); });
    logic->bind(QString(), this, [this] { redraw(); });
    // The logic announces changes of the submitting flag under this id, so the redraw is bound to
    // it as well as to the empty id.
    logic->bind(QStringLiteral("submit"), this, [this] { redraw(); });
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

QxTradeStartGoldenPage *QxTradeStartGoldenPage::open()
{
    auto *page = new QxTradeStartGoldenPage;
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    // Enter presses the submit while it is enabled, as a click would.
    options.confirmButton = page->m_submit;
    kit::Overlay::present(page, options);
    return page;
}

void QxTradeStartGoldenPage::setFilePicker(FilePicker picker) { filePicker() = std::move(picker); }

void QxTradeStartGoldenPage::mousePressEvent(QMouseEvent *event)
{
    // A click on the background ends an open edit.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

// Ends the amount edit before the card list opens. No choice is returned here: a new card arrives
// through the logic's EventStartGoldenResult listener, and the redraw after it shows the name.
void QxTradeStartGoldenPage::showGoldenCard()
{
    m_money->clearFocus();
    MyTradeStartGoldenCard::showUnder(m_card->locationKey(), logic()->state().cardList);
}

void QxTradeStartGoldenPage::pickPicture(int slot)
{
    // An empty picker counts as a cancelled choice. The empty path is still passed on, and the
    // logic then leaves the slot's picture as it is.
    const QString path = filePicker() ? filePicker()(this) : QString();
    if (slot == 1)
        logic()->showUploadPictureOne(path);
    else
        logic()->showUploadPictureTwo(path);
}

// Runs on every bound update, so it only copies state and may be repeated freely. It leaves the
// amount field out, which follows its own controller.
void QxTradeStartGoldenPage::redraw()
{
    const TradeStartGoldenState &s = logic()->state();
    m_card->setValue(s.card ? FundsFormParts::cardText(*s.card) : QString());
    for (ChooseBoxPage *tile : m_golden)
        tile->setGroupValue(s.goldenCurrency);
    for (ChooseBoxPage *tile : m_account)
        tile->setGroupValue(s.accountCurrency);
    m_slotOne->setPicture(s.imgBytes);
    m_slotTwo->setPicture(s.imgTwoBytes);
    // While a request is under way this blocks the click and also the Enter key, which the overlay
    // routes through this button.
    m_submit->setEnabled(!s.submitting);
}

void QxTradeStartGoldenPage::applyTheme()
{
    FundsFormParts::paintPanel(this);
    const QxColorConfig colors;
    const QString text = colors.color39.name();
    // The label shows rich text, so the translated parts are escaped. All values go into one arg
    // call, which fills the places in a single pass; a percent sign inside a translation is
    // therefore not taken for a place.
    m_content->setText(
        QStringLiteral(
            "<span style='color:%1'>%2</span><a href='bank' style='color:#FCBD31;"
            "text-decoration:underline'>%3</a><span style='color:%1;line-height:150%'>%4</span>")
            .arg(text, tr_("1.将资金汇款至").toHtmlEscaped(),
                 tr_("Tavrin Brokers公司银行账户").toHtmlEscaped(),
                 tr_("请使用您在本软件中绑定的银行卡操作").toHtmlEscaped()));
    m_second->setText(tr_("如您已汇款，请填写以下入金信息，通知Tavrin查收入账"));
    FundsFormParts::setColor(m_second, colors.color39);
    for (QLabel *l : m_labels) {
        // The text is translated from the stored key, because the label's own text may already be
        // a translation.
        l->setText(tr_(l->property("key").toString()));
        FundsFormParts::setColor(l, colors.color37);
    }
    for (QLabel *l : m_notes) {
        l->setText(tr_(l->property("key").toString()));
        FundsFormParts::setColor(l, colors.color44);
    }
    m_money->setPlaceholderText(tr_("请输入入金金额"));
    m_money->setStyleSheet(
        QStringLiteral(
            "QLineEdit{background:transparent;color:%1;border:1px solid %2;"
            "border-radius:2px;padding:0 0 0 8px;}QLineEdit:focus{border-color:#C29B46;}")
            .arg(colors.color39.name(QColor::HexArgb), colors.color45.name(QColor::HexArgb)));
    m_submit->setColors(QColor(0xFFF4B019), QColor(0xFF222222));
    redraw();
    // Comes last, because the height of the wrapped texts depends on what was set above; the width
    // stays fixed.
    adjustSize();
}
