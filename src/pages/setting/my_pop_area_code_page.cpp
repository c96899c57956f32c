/*
 * Shows the countries as a column of flat buttons inside a scroll area and passes the tapped one
 * to the caller's callback. The pop-up does not close itself; that is left to the callback. Its
 * height follows the number of rows up to a limit, through heightFor, which the opener also uses
 * when placing it.
 */
#include "kit/drag_scroll.h"
#include "pages/setting/my_pop_area_code_page.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"

MyPopAreaCodePage::MyPopAreaCodePage(QList<LoadCountryType> countries,
                                     std::function<void(const LoadCountryType &)> onChosen,
                                     QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("areaCodePopup"));
    const QxColorConfig colors;
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, colors.color07);
    setPalette(p);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    kit::DragScroll::enable(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Exactly 15 rows still fit without a bar, 15 * 20 = 300; the sixteenth makes scrolling
    // necessary.
    scroll->setVerticalScrollBarPolicy(countries.size() > kMaxRows ? Qt::ScrollBarAsNeeded
                                                                   : Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto *list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("areaCodeList"));
    setStyleSheet(QStringLiteral("#areaCodePopup,#areaCodePopup QScrollArea,#areaCodeList"
                                 "{background:%1;border:none;}")
                      .arg(colors.color07.name()));
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const LoadCountryType &country : countries) {
        auto *row = new QPushButton(rowText(country), list);
        row->setObjectName(QStringLiteral("areaCodeRow"));
        row->setFlat(true);
        row->setFixedHeight(kRowHeight);
        row->setCursor(Qt::PointingHandCursor);
        row->setStyleSheet(QStringLiteral("QPushButton{text-align:left;padding:0 8px;color:%1;"
                                          "font-size:12px;border:none;}"
                                          "QPushButton:hover{background:%2;}")
                               .arg(colors.color02.name(), colors.color17.name()));
        // Callback and country are copied into the handler, as the constructor's arguments are
        // gone by the time a row is clicked.
        connect(row, &QPushButton::clicked, this, [onChosen, country] { onChosen(country); });
        column->addWidget(row);
    }
    column->addStretch(1);
    scroll->setWidget(list);
    outer->addWidget(scroll);
    // A QWidget subclass without its own painting shows its style sheet background only with this
    // attribute.
    setAttribute(Qt::WA_StyledBackground);
    setFixedSize(kWidth, heightFor(int(countries.size())));
}

// 3 countries give 60, 15 give 300, and 16 or more stay at 300, so the height does not jump where
// scrolling starts. An empty list gives 0.
int MyPopAreaCodePage::heightFor(int count)
{
    return count <= kMaxRows ? count * kRowHeight : kScrollHeight;
}

QString MyPopAreaCodePage::rowText(const LoadCountryType &country)
{
    return QStringLiteral("(+") + country.countryCode + QLatin1Char(')') + country.name;
}
