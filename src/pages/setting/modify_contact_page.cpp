/*
 * Gives a contact change form its dialog frame, labelled rows, code countdown and request
 * handling. A derived form adds its rows and then calls finishLayout, which puts the confirm
 * button below them and registers applyTheme as the refresh callback; applyTheme fills in the
 * label texts and widens the dialog to fit the hints. A click on the code button goes to
 * getCaptcha, and an accepted requestCode starts the timer whose ticks drive that button. A click
 * on confirm goes to modifyMobile; submit lets the form hold back a second change until the first
 * reports its end.
 */
#include "pages/setting/modify_contact_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/overlay.h"
#include "pages/setting/session_user_reload.h"
#include "utils/http/change_outcome.h"
#include "pages/login/forget_pwd_form.h"
#include "pages/login/forget_pwd_text_field.h"
#include "services/api/common_api.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"

namespace {
constexpr int kModifyContactWidth = 360;
constexpr int kModifyContactHeight = 300;
constexpr int kRowHeight = 28;
constexpr int kModifyContactRowGap = 14;
constexpr int kModifyContactMargin = 20;
constexpr int kModifyContactSpacing = 8;
const QColor kModifyContactBlue = QColor::fromRgba(0xFF3A7BD5u);
} // namespace

ModifyContactPage::ModifyContactPage(const char *titleKey, int labelWidthZh, int labelWidthOther,
                                     QWidget *parent)
    : QWidget(parent)
    , m_titleKey(titleKey)
    , m_labelWidthZh(labelWidthZh)
    , m_labelWidthOther(labelWidthOther)
{
    // The close callback empties the form before dismissing it, as finish does. The title bar
    // comes back through the last argument so that applyTheme can set its title again.
    m_column = ForgetPwdForm::column(
        this, kModifyContactWidth, kModifyContactHeight, tr_(titleKey),
        [this] {
            fireClearEvent();
            clearData();
            kit::Overlay::dismiss(this);
        },
        &m_titleBar);
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &ModifyContactPage::tick);
    m_codeLabel = QStringLiteral("获取验证码");
}

QWidget *ModifyContactPage::addRow(const char *labelKey, QHBoxLayout **layout)
{
    // A gap goes before each row but the first. The new label has no text yet: its key is stored
    // as a property, which applyTheme translates and measures.
    if (!m_labels.isEmpty())
        m_column->addSpacing(kModifyContactRowGap);
    auto *row = new QWidget(this);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(kModifyContactMargin, 0, kModifyContactMargin, 0);
    rowLayout->setSpacing(kModifyContactSpacing);
    auto *label = new QLabel(row);
    label->setTextFormat(Qt::PlainText);
    label->setProperty("key", QString::fromUtf8(labelKey));
    label->setMinimumHeight(kRowHeight);
    rowLayout->addWidget(label);
    m_labels.append(label);
    m_column->addWidget(row);
    *layout = rowLayout;
    return row;
}

QLineEdit *ModifyContactPage::addField(const char *labelKey, const char *hintKey,
                                       const QString &name, bool digitsOnly)
{
    QHBoxLayout *layout = nullptr;
    QWidget *row = addRow(labelKey, &layout);
    auto *field = new ForgetPwdTextField(hintKey, false, row);
    field->setObjectName(name);
    if (digitsOnly)
        field->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]*$")), field));
    layout->addWidget(field, 1);
    return field;
}

QLineEdit *ModifyContactPage::addReadOnly(const char *labelKey, const QString &text,
                                          const QString &name)
{
    QHBoxLayout *layout = nullptr;
    QWidget *row = addRow(labelKey, &layout);
    auto *box = new ForgetPwdTextField("", false, row);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setText(text);
    layout->addWidget(box, 1);
    return box;
}

QLineEdit *ModifyContactPage::addCodeRow()
{
    QHBoxLayout *layout = nullptr;
    QWidget *row = addRow("验证码", &layout);
    auto *field = new ForgetPwdTextField("请输入验证码", false, row);
    field->setObjectName(QStringLiteral("codeField"));
    layout->addWidget(field, 1);
    m_codeButton = new QPushButton(row);
    m_codeButton->setObjectName(QStringLiteral("codeButton"));
    m_codeButton->setFixedHeight(kRowHeight);
    m_codeButton->setMinimumWidth(80);
    m_codeButton->setCursor(Qt::PointingHandCursor);
    connect(m_codeButton, &QPushButton::clicked, this, [this] { getCaptcha(); });
    layout->addWidget(m_codeButton);
    return field;
}

void ModifyContactPage::finishLayout()
{
    // The stretch takes the free height and pushes the button to the bottom. A row added after
    // this call would land below the button.
    m_column->addStretch(1);
    m_confirm = ForgetPwdForm::confirmButton(this);
    m_confirm->setMinimumWidth(80);
    m_confirm->setFixedHeight(34);
    connect(m_confirm, &QPushButton::clicked, this, [this] { modifyMobile(); });
    m_column->addWidget(m_confirm, 0, Qt::AlignHCenter);
    m_column->addSpacing(24);
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

void ModifyContactPage::toast(const QString &text) { kit::toast(text); }

void ModifyContactPage::requestCode(const QString &address)
{
    // The reply may come after the dialog is gone; the toast is still shown, and the guarded
    // pointer skips the countdown.
    QPointer<ModifyContactPage> self(this);
    CommonApi::sendEmailCaptcha(
        address,
        [self](const BaseResponse &) {
            toast(tr_("验证码已发送至您的邮箱"));
            if (self)
                self->startTimer();
        },
        [](const BaseResponse &reply) { toast(reply.msg); });
}

void ModifyContactPage::startTimer()
{
    // Both tests are needed: until the first tick the countdown still reads 60 while the timer
    // already runs, and a second start would begin that interval again.
    if (m_countdown != kCountdownSeconds || m_timer->isActive())
        return;
    m_timer->start();
}

void ModifyContactPage::setTickInterval(int ms) { m_timer->setInterval(ms); }

void ModifyContactPage::tick()
{
    // Of 60 ticks the first shows 59S and the 59th shows 1S; the 60th takes the other branch,
    // stops the timer and makes the button usable again.
    if (m_countdown > 1) {
        --m_countdown;
        m_codeLabel = QString::number(m_countdown) + QLatin1Char('S');
    } else {
        m_timer->stop();
        m_countdown = kCountdownSeconds;
        m_codeLabel = QStringLiteral("获取验证码");
    }
    showCodeLabel();
}

void ModifyContactPage::showCodeLabel()
{
    if (!m_codeButton)
        return;
    const bool idle = m_countdown == kCountdownSeconds;
    m_codeButton->setText(idle ? tr_("获取验证码") : m_codeLabel);
    m_codeButton->setEnabled(idle);
    const QColor color = idle ? kModifyContactBlue : QxColorConfig().color44;
    m_codeButton->setStyleSheet(
        QStringLiteral("QPushButton{background:transparent;color:%1;border:1px solid %1;"
                       "border-radius:2px;padding:0 8px;font-size:13px;}")
            .arg(color.name()));
}

void ModifyContactPage::submit(const std::function<void(std::function<void()> done)> &send)
{
    if (m_pending)
        return;
    // Set before `send` runs, because `send` may call the end at once; set afterwards, the flag
    // would stay true and block every later change.
    m_pending = true;
    QPointer<ModifyContactPage> self(this);
    send([self] {
        if (self)
            self->m_pending = false;
    });
}

void ModifyContactPage::finish()
{
    m_timer->stop();
    clearData();
    kit::Overlay::dismiss(this);
}

bool ModifyContactPage::endUnsettled(const ChangeOutcome &outcome, ModifyContactPage *page,
                                     const std::function<void()> &done)
{
    if (outcome.isRefused()) {
        toast(outcome.message());
        done();
        return true;
    }
    if (!outcome.isUnknown())
        return false;
    toast(outcome.message());
    // The dialog may have gone while the request ran; the toast and the user reload happen all the
    // same. `done` is left uncalled, so submit keeps refusing further changes from this form.
    if (page)
        page->finish();
    SessionUserReload::reload(nullptr, nullptr);
    return true;
}

void ModifyContactPage::applyTheme()
{
    const QxColorConfig colors;
    m_background = colors.color01;
    m_titleBar->setTitle(tr_(m_titleKey));
    // Each run starts again from the base widths, so a shorter translation lets the label column
    // and the dialog shrink back.
    int labelWidth = Messages::instance()->currentLocale() == QStringLiteral("zh_CN")
        ? m_labelWidthZh
        : m_labelWidthOther;
    // A longer translation widens the column, up to a third of the dialog; past that it wraps.
    QFont labelFont = font();
    labelFont.setPixelSize(14);
    for (QWidget *widget : std::as_const(m_labels)) {
        const QString text = tr_(widget->property("key").toString());
        // With a base of 70, a text 90 wide gives 94, and one 200 wide stops at 360 / 3 = 120. The
        // cap applies to the text alone, so a larger base width stays.
        labelWidth = std::max(
            labelWidth,
            std::min(kModifyContactWidth / 3, QFontMetrics(labelFont).horizontalAdvance(text) + 4));
    }
    for (QWidget *widget : std::as_const(m_labels)) {
        // The cast holds because addRow is the one place that fills m_labels, with QLabel objects.
        auto *label = static_cast<QLabel *>(widget);
        label->setText(tr_(label->property("key").toString()));
        label->setFixedWidth(labelWidth);
        label->setWordWrap(true);
        label->setFont(labelFont);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, colors.color37);
        label->setPalette(p);
    }
    if (m_codeButton) {
        // As wide as its idle label, so the countdown does not move the row.
        QFont f = m_codeButton->font();
        f.setPixelSize(13);
        // Has to come before the loop below, which reads this width. The 20 covers 8 of padding
        // and 1 of border on each side, with 2 to spare.
        m_codeButton->setFixedWidth(
            std::max(80, QFontMetrics(f).horizontalAdvance(tr_("获取验证码")) + 20));
    }
    // A longer translated hint widens the dialog so that it shows whole.
    int width = kModifyContactWidth;
    for (ForgetPwdTextField *field : findChildren<ForgetPwdTextField *>()) {
        if (field->isReadOnly() || !*field->hintKey())
            continue;
        // With a label of 100 and a hint of 180 the row takes 20 + 100 + 8 + 180 + 20 = 328 and
        // the dialog stays at 360; a code button 110 wide adds 118, making 446.
        int row = kModifyContactMargin + labelWidth + kModifyContactSpacing
            + ForgetPwdTextField::widthForHint(tr_(field->hintKey())) + kModifyContactMargin;
        if (m_codeButton && m_codeButton->parentWidget() == field->parentWidget())
            row += kModifyContactSpacing + m_codeButton->width();
        width = std::max(width, row);
    }
    setFixedWidth(width);
    if (m_confirm)
        m_confirm->setColors(colors.color42, QColor::fromRgba(0xFF222222u));
    // Translates the idle label again and picks up the current colours; a running countdown keeps
    // its number.
    showCodeLabel();
    update();
}

void ModifyContactPage::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), m_background); }
