#pragma once
// One labelled figure of the account strip: the title on the left half, the value on the right
// half in its own colour.

#include <QColor>
#include <QWidget>

class QLabel;

class TradeTitlePage : public QWidget
{
    Q_OBJECT
public:
    TradeTitlePage(const QString &title, const QString &value, const QColor &valueColor,
                   QWidget *parent = nullptr);

    QString title() const;
    QString value() const;
    // Shows another value in the same label.
    void setValue(const QString &value);
    QColor valueColor() const { return m_valueColor; }

private:
    QLabel *m_title = nullptr;
    QLabel *m_value = nullptr;
    QColor m_valueColor;
};
