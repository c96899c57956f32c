#pragma once
// The section title of the settings tabs: a gap of 20, a gold bar 4 by 14, a gap of 6 and the
// translated title in 14-px text.

#include <QWidget>

class QLabel;

class SettingSectionTitle : public QWidget
{
    Q_OBJECT
public:
    SettingSectionTitle(const char *titleKey, QWidget *parent = nullptr);

    QString text() const;

private:
    QLabel *m_title = nullptr;
};
