#pragma once
// The version tab of the settings dialog: the display version and "检查更新".

#include <QPointer>
#include <QWidget>

#include "pages/setting/version_info_logic.h"

class QLabel;
class QPushButton;

class VersionInfoPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 346;

    explicit VersionInfoPage(QWidget *parent = nullptr);

    VersionInfoLogic *logic() const { return m_logic; }
    QString versionLine() const;

private:
    void retranslate();

    QPointer<VersionInfoLogic> m_logic;
    QLabel *m_version = nullptr;
    QPushButton *m_check = nullptr;
};
