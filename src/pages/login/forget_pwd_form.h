#pragma once
// Pieces the two forgotten-password dialogs share: the form rows, the confirm button, opening
// the dialog over the window, and the checks and reply handling of a reset.

#include <QHBoxLayout>
#include <QPointer>
#include <QString>
#include <functional>
#include <initializer_list>

#include "kit/registry.h"
#include "services/api/login_api.h"

class BaseDialogTitleBar;
class ForgetPwdTextField;
class QAbstractButton;
class QVBoxLayout;
class QWidget;
class RaisedButton;

namespace ForgetPwdForm {

// Lays out `page` as a fixed-size column with no margins, headed by a title bar whose close
// icon calls `onClose`. Returns the column; `titleBar` receives the bar.
QVBoxLayout *column(QWidget *page, int width, int height, const QString &title,
                    std::function<void()> onClose, BaseDialogTitleBar **titleBar);
// `width`, or wider when a translated hint of `hintKeys` needs it to show whole in a row with
// its label.
int widthForHints(int width, std::initializer_list<const char *> hintKeys);
// An empty form row under `parent` with the label on the left; the caller adds the rest.
QWidget *row(QWidget *parent, const char *labelKey, QHBoxLayout **layout);
// A form row holding one input named `name`, starting at `text`; each edit goes to `onChanged`
// (called in the context of `parent`).
QWidget *textFieldRow(QWidget *parent, const char *labelKey, const char *hintKey, bool hidden,
                      const QString &name, std::function<void(const QString &)> onChanged,
                      const QString &text = QString());
// The "确认修改" button, named "confirmButton".
RaisedButton *confirmButton(QWidget *parent);

// Shows `page` as a modal dialog over the window; a tap outside does not close it. Esc closes
// it as its close icon does; Enter presses `submit` when given.
void open(QWidget *page, QAbstractButton *submit = nullptr);

// The toast for the first failing check of the code and the new password typed twice; empty
// when they pass.
QString checkCodeAndPasswords(const QString &code, const QString &password,
                              const QString &rePassword);
// The same for a new password typed twice alone.
QString checkPasswords(const QString &password, const QString &rePassword);

// Handling of the server's reply to a reset sent by `logic`. On success the user is told, and
// a controller still alive signals `finished` and leaves the registry if it is the one there.
void announceReset();
template <class Logic> LoginApi::EnvelopeCallback resetSucceeded(Logic *logic)
{
    QPointer<Logic> self(logic);
    return [self](const BaseResponse &) {
        announceReset();
        if (!self)
            return;
        emit self->finished();
        if (kit::Registry::instance().find<Logic>() == self)
            kit::Registry::instance().remove<Logic>();
    };
}
// On failure the server's message is shown.
LoginApi::EnvelopeCallback resetFailed();

} // namespace ForgetPwdForm
