/*
 * Builds the parts shared by the two reset dialogs, shows the finished page and checks the input.
 * Widgets made here belong to the Qt parent passed in, which deletes them. The checks return the
 * translated message for the first failure and an empty string for a pass, so a caller can show
 * the result directly as a toast.
 */
#include "pages/login/forget_pwd_form.h"

#include <QVBoxLayout>

#include "kit/overlay.h"
#include "pages/login/forget_pwd_row_label.h"
#include "pages/login/forget_pwd_text_field.h"
#include "utils/translation/translate.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/raised_button.h"

namespace {
constexpr int kLeftMargin = 20;
constexpr int kRightMargin = 16;
} // namespace

namespace ForgetPwdForm {

QVBoxLayout *column(QWidget *page, int width, int height, const QString &title,
                    std::function<void()> onClose, BaseDialogTitleBar **titleBar)
{
    page->setFixedSize(width, height);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new BaseDialogTitleBar(title, std::move(onClose), page);
    column->addWidget(bar);
    column->addSpacing(20);
    *titleBar = bar;
    return column;
}

int widthForHints(int width, std::initializer_list<const char *> hintKeys)
{
    // A row needs 20 + 90 + the input's width + 16 pixels. With a width of 360, a hint that needs
    // 250 gives 376 and widens the page; one that needs 200 gives 326 and leaves it at 360. The
    // hints are measured in the language current at the call.
    for (const char *key : hintKeys)
        width = qMax(width,
                     kLeftMargin + ForgetPwdRowLabel::kWidth
                         + ForgetPwdTextField::widthForHint(tr_(key)) + kRightMargin);
    return width;
}

QWidget *row(QWidget *parent, const char *labelKey, QHBoxLayout **layout)
{
    auto *row = new QWidget(parent);
    auto *rowLayout = new QHBoxLayout(row);
    // widthForHints() counts on these margins and on zero spacing; change them together.
    rowLayout->setContentsMargins(kLeftMargin, 0, kRightMargin, 0);
    rowLayout->setSpacing(0);
    rowLayout->addWidget(new ForgetPwdRowLabel(labelKey, row));
    *layout = rowLayout;
    return row;
}

QWidget *textFieldRow(QWidget *parent, const char *labelKey, const char *hintKey, bool hidden,
                      const QString &name, std::function<void(const QString &)> onChanged,
                      const QString &text)
{
    QHBoxLayout *layout = nullptr;
    QWidget *fieldRow = row(parent, labelKey, &layout);
    auto *field = new ForgetPwdTextField(hintKey, hidden, fieldRow);
    field->setObjectName(name);
    // Set before the signal is connected, so the starting text does not reach onChanged. The
    // caller's own string must already hold it.
    field->setText(text);
    // With parent as the context, the connection ends when parent is destroyed, and the pointers
    // captured by onChanged are not used after that.
    QObject::connect(field, &QLineEdit::textChanged, parent, std::move(onChanged));
    // The input takes all the width left over, so whatever a caller adds to the row later is taken
    // from the input.
    layout->addWidget(field, 1);
    return fieldRow;
}

RaisedButton *confirmButton(QWidget *parent)
{
    auto *button = new RaisedButton("确认修改", parent);
    button->setObjectName(QStringLiteral("confirmButton"));
    button->setMinimumWidth(100); // wider only for a longer translation
    button->setFixedHeight(26);
    return button;
}

void open(QWidget *page, QAbstractButton *submit)
{
    if (kit::Overlay *overlay = kit::Overlay::instance()) {
        kit::Overlay::DialogOptions options;
        options.dismissOnTapOutside = false;
        options.confirmButton = submit;
        overlay->showDialog(page, options);
    } else {
        // Both dialogs create their page without a parent, so in this branch the page has to
        // delete itself when it closes.
        page->setAttribute(Qt::WA_DeleteOnClose);
        page->setWindowModality(Qt::ApplicationModal);
        page->show();
        kit::Overlay::attachKeys(page, submit, false, false);
    }
}

using kit::toast;

QString checkCodeAndPasswords(const QString &code, const QString &password,
                              const QString &rePassword)
{
    if (code.isEmpty())
        return tr_("请输入验证码");
    return checkPasswords(password, rePassword);
}

QString checkPasswords(const QString &password, const QString &rePassword)
{
    // Both entries are tested for being empty before they are compared, so "abc" with an empty
    // second entry asks for the repeat instead of reporting a mismatch.
    if (password.isEmpty())
        return tr_("请输入新密码");
    if (rePassword.isEmpty())
        return tr_("请再次输入新密码");
    if (password != rePassword)
        return tr_("两次输入的密码不一致");
    return QString();
}

void announceReset() { toast(tr_("密码设置成功")); }

LoginApi::EnvelopeCallback resetFailed()
{
    // Captures nothing, so it can still run after the dialog and its controller are gone.
    return [](const BaseResponse &reply) { toast(reply.msg); };
}

} // namespace ForgetPwdForm
