#pragma once
// The company's bank account "公司银行账户": the server's HTML shown read-only, without
// loading anything it names, in a 460-wide dialog.

#include <QWidget>

class NoticeTextBrowser;

class MyStartGoldenCompanyAccount : public QWidget
{
    Q_OBJECT
public:
    // The most HTML shown, in UTF-8 bytes; anything past it is cut.
    static constexpr qsizetype kMaxHtmlBytes = 64 * 1024;

    explicit MyStartGoldenCompanyAccount(const QString &bankInfo, QWidget *parent = nullptr);

    // Opens the dialog in the window's overlay (a tap outside does not close it).
    static MyStartGoldenCompanyAccount *open(const QString &bankInfo);

    QString bankInfo() const { return m_bankInfo; }
    NoticeTextBrowser *browser() const { return m_browser; }

private:
    QString m_bankInfo;
    NoticeTextBrowser *m_browser = nullptr;
};
