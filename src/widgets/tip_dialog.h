#pragma once
// A message dialog with one button: a title, a text of one or more lines and "确定".
// Shown as a panel inside the window; a tap outside does not close it.

#include <QWidget>

class QLabel;
class RaisedButton;
class BaseDialogTitleBar;

class TipDialog : public QWidget
{
    Q_OBJECT
public:
    TipDialog(const QString &title, const QString &content, QWidget *parent = nullptr);

    // Shows a new dialog over the window and returns it (the overlay owns it).
    static TipDialog *show(const QString &title, const QString &content);

    QString content() const;
    // Closes the dialog (its close icon and "确定" do this).
    void dismiss();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTheme();

    BaseDialogTitleBar *m_titleBar = nullptr;
    QLabel *m_content = nullptr;
    RaisedButton *m_ok = nullptr;
    QColor m_background;
};
