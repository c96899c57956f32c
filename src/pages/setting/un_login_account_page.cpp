/*
 * Builds the empty view that two account pages share: a picture, a line of text and a button
 * centred in a dark column. The helper fills a widget supplied by the caller and returns the
 * button, and the caller connects its click. Here the click only writes a log line.
 */
#include "pages/setting/un_login_account_page.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/image_loader.h"

namespace {
// The same dark layout in both themes; the texts stay as written in both languages.
QPushButton *buildEmptyView(QWidget *view, const QString &picture, const QString &text,
                            const QString &buttonText, QSize buttonMinimum)
{
    // Equals kHeight of both pages that use this helper, so the three values have to change
    // together.
    view->setFixedHeight(346);
    view->setAutoFillBackground(true);
    QPalette p = view->palette();
    p.setColor(QPalette::Window, QColor::fromRgba(0xFF1E1F22u));
    view->setPalette(p);
    // The view must not have a layout yet, since a widget accepts only one.
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 70, 0, 0);
    column->setSpacing(0);
    auto *image = new QLabel(view);
    image->setObjectName(QStringLiteral("emptyPicture"));
    image->setFixedSize(100, 100);
    image->setPixmap(ImageLoader::pixmap(picture, 100));
    // The pixmap does not remember its path, so the path is kept as a property beside it.
    image->setProperty("picture", picture);
    column->addWidget(image, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    auto *line = new QLabel(text, view);
    line->setObjectName(QStringLiteral("emptyText"));
    line->setTextFormat(Qt::PlainText);
    line->setStyleSheet(QStringLiteral("QLabel { color: #67737D; font-size: 14px; }"));
    column->addWidget(line, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    auto *button = new QPushButton(buttonText, view);
    button->setObjectName(QStringLiteral("emptyButton"));
    // Only a minimum: a longer caption can still widen the button.
    button->setMinimumSize(buttonMinimum);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: #1E1F22; color: #FCBD31;"
                                         " border: 1px solid #F4B019; border-radius: 2px;"
                                         " font-size: 14px; padding: 0 12px; }"));
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return button;
}
} // namespace

// Gives the helper above external linkage, since a function in an unnamed namespace cannot be
// reached from elsewhere. unopen_account_page.cpp repeats this declaration by hand, so a changed
// signature must be changed there too.
QPushButton *buildAccountEmptyView(QWidget *view, const QString &picture, const QString &text,
                                   const QString &buttonText, QSize buttonMinimum)
{
    return buildEmptyView(view, picture, text, buttonText, buttonMinimum);
}

UnLoginAccountPage::UnLoginAccountPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("UnLoginAccountPage"));
    m_button = buildEmptyView(this, QStringLiteral("assets/images/defaultpage_signin@2x.png"),
                              QStringLiteral("登录交易账户后查看详情"),
                              QStringLiteral("登录交易账户"), QSize(110, 34));
    connect(m_button, &QPushButton::clicked, this, [] { qInfo().noquote() << "登录交易账户"; });
}
