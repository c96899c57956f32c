#include "widgets/keep_alive_page.h"

#include <QVBoxLayout>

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
    if (m_page)
        layout->addWidget(m_page);
}
