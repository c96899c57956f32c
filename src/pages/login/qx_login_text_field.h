#pragma once
// The underlined text field of the login window: refuses white space, offers an eye icon for
// passwords and a clear icon while focused; its edit mirrors a text controller of LoginState.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;

struct QxLoginTextFieldOptions
{
    bool enable = true;
    bool isError = false;
    bool isPasswordSee = false; // true: the text is shown as dots
    bool needDeleteIcon = false;
    std::function<void()> onPasswordSee;
    std::function<void()> onSubmit;
};

class QxLoginTextField : public QWidget
{
    Q_OBJECT
public:
    using Options = QxLoginTextFieldOptions;
    static constexpr int kWidth = 220;
    static constexpr int kHeight = 40;

    QxLoginTextField(QLineEdit *controller, const QString &hintText, bool isPassword,
                     Options options = Options(), QWidget *parent = nullptr);

    QLineEdit *edit() const { return m_edit; }
    QToolButton *trailingIcon() const { return m_icon; }
    // The image shown as trailing icon; empty when none.
    QString trailingImage() const { return m_iconImage; }
    void setError(bool isError);
    void setPasswordSee(bool hidden);
    void setHintText(const QString &hint);

signals:
    void focusChanged(bool hasFocus);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refreshIcon();

    QPointer<QLineEdit> m_controller;
    QLineEdit *m_edit = nullptr;
    QToolButton *m_icon = nullptr;
    QString m_iconImage;
    bool m_isPassword;
    Options m_options;
};
