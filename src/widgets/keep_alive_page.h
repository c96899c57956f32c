#pragma once
// Holds one page of a page view or tab view so that it keeps its state (scroll position,
// inputs) while another page is shown, and is not rebuilt when it comes back.

#include <QWidget>
#include <functional>

class KeepAlivePage : public QWidget
{
    Q_OBJECT
public:
    explicit KeepAlivePage(QWidget *page, QWidget *parent = nullptr);
    // A page that is built the first time the wrapper is shown, and kept from then on: until
    // then it has no controller, asks for nothing and reacts to nothing.
    explicit KeepAlivePage(std::function<QWidget *()> build, QWidget *parent = nullptr);

    // The page; null while a page built on first show has not been shown yet.
    QWidget *page() const { return m_page; }
    // The request to stay alive, held as long as the wrapper is in a view.
    bool wantKeepAlive() const { return true; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void place();

    QWidget *m_page = nullptr;
    std::function<QWidget *()> m_build;
};
