#include "widgets/keep_alive_page.h"

#include <QVBoxLayout>
#include <utility>

// The page views of this terminal keep their pages as widgets: a page hidden by a switch
// is only hidden, never destroyed, so the wrapper's part is to own the page for as long
// as the view holds the wrapper.
KeepAlivePage::KeepAlivePage(QWidget *page, QWidget *parent)
    : QWidget(parent)
    , m_page(page)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    place();
}

KeepAlivePage::KeepAlivePage(std::function<QWidget *()> build, QWidget *parent)
    : KeepAlivePage(static_cast<QWidget *>(nullptr), parent)
{
    m_build = std::move(build);
}

void KeepAlivePage::place()
{
    if (m_page)
        layout()->addWidget(m_page);
}

void KeepAlivePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_page || !m_build)
        return;
    // Built once: the builder goes with the first show.
    const std::function<QWidget *()> build = std::exchange(m_build, {});
    m_page = build();
    place();
    // The wrapper is already visible: the new page shows now, not a turn of the loop later.
    if (m_page)
        m_page->show();
}
