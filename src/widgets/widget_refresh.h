#pragma once
// Re-applies a view's themed colours and translated texts: once now, after every theme
// rebuild (all views in one pass, each before the views inside it) and on every language
// change of the view.

#include <QObject>
#include <functional>

class QWidget;

class WidgetRefresh : public QObject
{
    Q_OBJECT
public:
    // Runs `apply` now and whenever the theme or the language of `view` changes; lives as
    // long as `view`.
    static void attach(QWidget *view, std::function<void()> apply);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WidgetRefresh(QWidget *view, std::function<void()> apply);
    // The theme rebuild's pass over every view.
    static void reapplyAll();
    std::function<void()> m_apply;
};
