#pragma once
// The settings dialog's header of four tabs and the body of the tab shown.

#include <QWidget>

#include "kit/registry.h"
#include "pages/setting/setting_headline_logic.h"

class ButtonSegmentPage;
class QVBoxLayout;

class SettingHeadlinePage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 376;

    explicit SettingHeadlinePage(QWidget *parent = nullptr);

    SettingHeadlineLogic *logic() const { return m_logic.get(); }
    ButtonSegmentPage *segments() const { return m_segments; }
    QWidget *body() const { return m_body; }
    // The tab titles, translated now.
    static QStringList titles();

protected:
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    QWidget *buildBody(int index);

    kit::Registered<SettingHeadlineLogic> m_logic;
    QVBoxLayout *m_column = nullptr;
    ButtonSegmentPage *m_segments = nullptr;
    QWidget *m_body = nullptr;
};
