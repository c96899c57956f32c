/*
 * Fills itself with the shared empty view and connects the returned button to the account-opening
 * address. The address is looked up at each click rather than when the page is built, so the click
 * uses the setting current at that moment.
 */
#include "pages/setting/unopen_account_page.h"

#include <QPushButton>

#include "common/config/deployment_settings.h"
#include "utils/common/app_tool.h"

// Shared with the not-logged-in view (un_login_account_page.cpp).
QPushButton *buildAccountEmptyView(QWidget *view, const QString &picture, const QString &text,
                                   const QString &buttonText, QSize buttonMinimum);

UnopenAccountPage::UnopenAccountPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("UnopenAccountPage"));
    // The helper sets the height, background and layout of this page, so the constructor must not
    // install a layout of its own.
    m_button = buildAccountEmptyView(this, QStringLiteral("assets/images/defaultpage_land@2x.png"),
                                     QStringLiteral("你当前未开通交易账户"),
                                     QStringLiteral("前往开户"), QSize(100, 34));
    connect(m_button, &QPushButton::clicked, this, [] {
        // The same page as the login window's quick account opening; none configured: nothing.
        const QString address = DeploymentSettings::current().openAccountUrl;
        if (!address.isEmpty())
            AppTool().launchInWebViewOrVC(address);
    });
}
