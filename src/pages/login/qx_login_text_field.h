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
    // Room the trailing icon (clear or eye) takes from the text.
    static constexpr int kIconRoom = 26;
    // The widest a login column grows to show a translated hint whole.
    static constexpr int kMaxWidth = 300;

    QxLoginTextField(QLineEdit *controller, const QString &hintText, bool isPassword,
                     Options options = Options(), QWidget *parent = nullptr);

    QLineEdit *edit() const { return m_edit; }
    QToolButton *trailingIcon() const { return m_icon; }
    // The image shown as trailing icon; empty when none.
    QString trailingImage() const { return m_iconImage; }
    void setError(bool isError);
    void setPasswordSee(bool hidden);
    void setHintText(const QString &hint);

    // Lays `child` over the right end of the field, vertically centred, keeping the text clear
    // of it; it follows the field's width.
    void setTrailingOverlay(QWidget *child, QSize size);
    void setFieldWidth(int width);
    // The field width that shows `hint` whole when `trailingRoom` pixels at the right are taken
    // by an icon or an overlay.
    static int widthForHint(const QString &hint, int trailingRoom);
    // The width `hint` has in the field's text font.
    static int hintAdvance(const QString &hint);

signals:
    void focusChanged(bool hasFocus);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refreshIcon();

    QPointer<QLineEdit> m_controller;
    QLineEdit *m_edit = nullptr;
    QToolButton *m_icon = nullptr;
    QString m_iconImage;
    QPointer<QWidget> m_overlay;
    QSize m_overlaySize;
    bool m_isPassword;
    Options m_options;
};
