#pragma once
// Holds one page of a page view or tab view so that it keeps its state (scroll position,
// inputs) while another page is shown, and is not rebuilt when it comes back.

#include <QWidget>

class KeepAlivePage : public QWidget
{
    Q_OBJECT
public:
    explicit KeepAlivePage(QWidget *page, QWidget *parent = nullptr);

    QWidget *page() const { return m_page; }
    // The request to stay alive, held as long as the wrapper is in a view.
    bool wantKeepAlive() const { return true; }

private:
    QWidget *m_page;
};
