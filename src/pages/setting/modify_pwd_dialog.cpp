/*
 * Builds a dialog with three password fields and a confirm button, for subclasses that supply the
 * texts and the request. A click on confirm reads the fields, checks them and, if nothing is
 * refused, marks the dialog as pending and calls the subclass's send. Colours and title are set in
 * applyTheme, which is registered with WidgetRefresh.
 */
#include "pages/setting/modify_pwd_dialog.h"

#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/overlay.h"
#include "pages/login/forget_pwd_form.h"
#include "utils/translation/translate.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"

namespace {
constexpr int kModifyPwdWidth = 360;
constexpr int kModifyPwdHeight = 300;
constexpr int kModifyPwdRowGap = 14;
} // namespace

// Both keys are kept as bare pointers, so their strings must outlive the dialog; string literals
// do.
ModifyPwdDialog::ModifyPwdDialog(const char *titleKey, const char *successKey,
                                 std::function<void()> onSuccess, QWidget *parent)
    : QWidget(parent)
    , m_titleKey(titleKey)
    , m_successKey(successKey)
    , m_onSuccess(std::move(onSuccess))
{
    // These hints repeat the ones given to the three fields below; change them together.
    QVBoxLayout *column = ForgetPwdForm::column(
        this,
        ForgetPwdForm::widthForHints(
            kModifyPwdWidth,
            { "请输入旧密码", "请输入新密码(6-20位数字或字母)", "请再次输入新密码" }),
        kModifyPwdHeight, tr_(titleKey),
        [this] {
            clearData();
            kit::Overlay::dismiss(this);
        },
        &m_titleBar);
    // The input is found again by the object name handed to textFieldRow, and the resulting
    // pointers are later used without a null check.
    const auto field = [this, column](const char *label, const char *hint, const char *name) {
        QWidget *row = ForgetPwdForm::textFieldRow(
            this, label, hint, true, QString::fromLatin1(name), [](const QString &) {});
        column->addWidget(row);
        return row->findChild<QLineEdit *>(QString::fromLatin1(name));
    };
    m_password = field("旧密码", "请输入旧密码", "passwordField");
    column->addSpacing(kModifyPwdRowGap);
    m_newPassword = field("新密码", "请输入新密码(6-20位数字或字母)", "newPasswordField");
    column->addSpacing(kModifyPwdRowGap);
    m_affirmPassword = field("确认密码", "请再次输入新密码", "affirmPasswordField");
    column->addStretch(1);
    m_confirm = ForgetPwdForm::confirmButton(this);
    m_confirm->setMinimumWidth(80);
    m_confirm->setFixedHeight(34);
    column->addWidget(m_confirm, 0, Qt::AlignHCenter);
    column->addSpacing(24);
    connect(m_confirm, &QPushButton::clicked, this, &ModifyPwdDialog::confirmModify);
    // Attached last, because applyTheme dereferences the title bar and the confirm button.
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

void ModifyPwdDialog::present(ModifyPwdDialog *dialog)
{
    ForgetPwdForm::open(dialog, dialog->m_confirm);
}

// Reports one problem at a time: an empty old password is refused before the new ones are looked
// at, so three empty fields give only the old-password text.
QString ModifyPwdDialog::check(const QString &oldPwd, const QString &newPwd,
                               const QString &affirmPwd)
{
    if (oldPwd.isEmpty())
        return tr_("请输入旧密码");
    return ForgetPwdForm::checkPasswords(newPwd, affirmPwd);
}

void ModifyPwdDialog::confirmModify()
{
    if (m_pending)
        return;
    const QString oldPwd = m_password->text();
    const QString newPwd = m_newPassword->text();
    const QString affirmPwd = m_affirmPassword->text();
    if (const QString refusal = check(oldPwd, newPwd, affirmPwd); !refusal.isEmpty()) {
        kit::toast(refusal);
        return;
    }
    // Set before send is called, so that another click meanwhile is dropped at the top of this
    // method.
    m_pending = true;
    QPointer<ModifyPwdDialog> self(this);
    send(
        oldPwd, newPwd, affirmPwd,
        [self, successKey = m_successKey, onSuccess = m_onSuccess](const QJsonObject &) {
            kit::toast(tr_(successKey));
            if (self) {
                self->clearData();
                kit::Overlay::dismiss(self);
            }
            if (onSuccess)
                onSuccess();
        },
        [self](const BaseResponse &reply) {
            kit::toast(reply.msg);
            if (self)
                self->m_pending = false;
        });
}

void ModifyPwdDialog::clearData()
{
    for (QLineEdit *field : { m_password, m_newPassword, m_affirmPassword })
        field->clear();
}

// Looks the title up from its key on each run, so it follows the current language. paintEvent
// fills with the colour stored here, hence the update() at the end.
void ModifyPwdDialog::applyTheme()
{
    const QxColorConfig colors;
    m_background = colors.color01;
    m_titleBar->setTitle(tr_(m_titleKey));
    m_confirm->setColors(colors.color42, QColor::fromRgba(0xFF222222u));
    update();
}

void ModifyPwdDialog::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), m_background); }
