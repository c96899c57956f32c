#pragma once
// The account safety tab of the settings dialog. With the trade account logged in: the two
// password rows, the automatic-login and algorithmic-trading switches and (where allowed) the
// account closing; otherwise the view for a trade account not logged in or not opened.

#include <QPointer>
#include <QWidget>

#include "pages/setting/account_safety_logic.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

class AccountSafetyPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 346;
    static inline const QString kSwitchOn
        = QStringLiteral("assets/images/mine_trade_confirm_open.png");
    static inline const QString kSwitchOff = QStringLiteral("assets/images/mine_daytime_close.png");

    explicit AccountSafetyPage(QWidget *parent = nullptr);

    AccountSafetyLogic *logic() const { return m_logic; }
    // The view shown for a trade account not logged in or not opened; null on the safety view.
    QWidget *emptyView() const { return m_emptyView; }

private:
    void buildSafetyView();
    void redraw();
    void applyTheme();
    QPushButton *passwordRow(QVBoxLayout *column, const char *label, const QString &name);
    QPushButton *permissionRow(QVBoxLayout *column, const QString &name, QLabel *&label);

    QPointer<AccountSafetyLogic> m_logic;
    QWidget *m_emptyView = nullptr;
    QList<QLabel *> m_labels;
    QList<QPushButton *> m_blueButtons;
    QList<QLabel *> m_boxes;
    QWidget *m_grantRow = nullptr;
    QLabel *m_grantLabel = nullptr;
    QLabel *m_algorithmLabel = nullptr;
    QPushButton *m_grantSwitch = nullptr;
    QPushButton *m_algorithmSwitch = nullptr;
    QWidget *m_closeSection = nullptr;
    QScrollArea *m_scroll = nullptr;
    QPushButton *m_closeButton = nullptr;
    QLabel *m_closeTip = nullptr;
};
