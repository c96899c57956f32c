#pragma once
// The settings dialog: a panel of 528 by 416 with its head "设置" and the four tabs below.
// A tap outside it or its close button closes it, and with it every tab's controller.

#include <QWidget>

class BaseDialogTitleBar;
class SettingHeadlinePage;

class SettingDialog : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 528;
    static constexpr int kHeight = 416;

    explicit SettingDialog(QWidget *parent = nullptr);

    // Opens a new settings dialog over the window (always on its first tab).
    static SettingDialog *show();

    SettingHeadlinePage *headline() const { return m_headline; }
    void dismiss();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    BaseDialogTitleBar *m_titleBar = nullptr;
    SettingHeadlinePage *m_headline = nullptr;
};
