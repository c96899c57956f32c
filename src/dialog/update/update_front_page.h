#pragma once
// The update dialog: a newer version exists; "立即更新" hands it to the updater. A forced
// update offers no way to close the dialog. Its colours and Chinese texts are the same in
// every theme and language.

#include <QWidget>

#include "dialog/update/update_front_logic.h"
#include "kit/registry.h"

class QLabel;
class QPushButton;
class CrossButton;

class UpdateFrontPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 334;
    static constexpr int kHeight = 323;

    UpdateFrontPage(bool forced, const QString &versionName, const QString &url,
                    QWidget *parent = nullptr);

    // Shows a new update dialog over the window; a tap outside does not close it.
    static UpdateFrontPage *show(bool forced, const QString &versionName, const QString &url);

    UpdateFrontLogic *logic() const { return m_logic.get(); }
    bool forced() const { return m_forced; }
    QString versionName() const { return m_versionName; }
    QString url() const { return m_url; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_forced;
    QString m_versionName;
    QString m_url;
    kit::Registered<UpdateFrontLogic> m_logic;
};
