// The navigation rail of the running terminal reads whole in both languages: every title fits
// the box it is drawn in, below its image, above the next destination and the settings button,
// also after the language is switched while the window shows.
#include <QFontMetrics>

#include "terminal_session.h"

namespace raillabels {

using testsupport::waitUntil;

class RailLabelsTest : public TerminalSession
{
protected:
    void TearDown() override
    {
        Messages::instance()->switchLanguage(false);
        TerminalSession::TearDown();
    }

    // One line per title that does not read whole; empty when all of them do.
    static QStringList cutTitles(const SideNavigation *rail)
    {
        QStringList out;
        const QFontMetrics metrics(rail->titleFont());
        const QList<BtnInfo> items = rail->items();
        for (int i = 0; i < items.size(); ++i) {
            const QString &title = items[i].title;
            const QRect box = rail->titleRect(i);
            const QRect text = metrics.boundingRect(box, Qt::AlignHCenter | Qt::AlignTop, title);
            const QRect cell = rail->itemRect(i);
            const QString name = QStringLiteral("\"%1\"").arg(title);
            if (!box.contains(text))
                out << name
                        + QStringLiteral(" needs %1x%2, has %3x%4")
                              .arg(text.width())
                              .arg(text.height())
                              .arg(box.width())
                              .arg(box.height());
            if (!cell.contains(box) || !rail->rect().contains(cell))
                out << name + QStringLiteral(" leaves its cell or the rail");
            if (box.top() != rail->imageRect(i).bottom() + 1 + 10)
                out << name + QStringLiteral(" is not 10 pixels below its image");
            if (i + 1 < items.size() && box.bottom() >= rail->imageRect(i + 1).top())
                out << name + QStringLiteral(" runs into the next image");
            if (box.intersects(rail->settingRect()))
                out << name + QStringLiteral(" runs into the settings button");
        }
        return out;
    }

    // The rail as shown: its titles in the language `english` says.
    SideNavigation *railIn(bool english)
    {
        SideNavigation *rail = mainPage()->rail();
        const QString watchList = english ? QStringLiteral("Watch\nList") : QStringLiteral("自选");
        waitUntil([&] { return rail->items().value(1).title == watchList; });
        drainEvents();
        return rail;
    }
    static void drainEvents() { testsupport::drainEvents(); }
};

TEST_F(RailLabelsTest, EveryTitleReadsWholeInBothLanguagesAcrossLiveSwitches)
{
    SideNavigation *rail = railIn(false);
    ASSERT_EQ(rail->items().size(), 5);
    ASSERT_EQ(rail->items().value(1).title, QStringLiteral("自选"));
    EXPECT_TRUE(cutTitles(rail).isEmpty()) << cutTitles(rail).join('\n').toStdString();
    const QRect chineseCell = rail->itemRect(1);

    // English: the watch list's title has two lines.
    Messages::instance()->switchLanguage(true);
    rail = railIn(true);
    ASSERT_EQ(rail->items().value(1).title, QStringLiteral("Watch\nList"));
    EXPECT_TRUE(cutTitles(rail).isEmpty()) << cutTitles(rail).join('\n').toStdString();

    // And back: the cells are those of the Chinese rail again.
    Messages::instance()->switchLanguage(false);
    rail = railIn(false);
    ASSERT_EQ(rail->items().value(1).title, QStringLiteral("自选"));
    EXPECT_TRUE(cutTitles(rail).isEmpty()) << cutTitles(rail).join('\n').toStdString();
    EXPECT_EQ(rail->itemRect(1), chineseCell);

    // A tap in the middle of each destination's title chooses that destination.
    Messages::instance()->switchLanguage(true);
    rail = railIn(true);
    for (int i : { 1, 0 }) {
        QTest::mouseClick(rail, Qt::LeftButton, {}, rail->titleRect(i).center());
        drainEvents();
        EXPECT_EQ(rail->selectedIndex(), i);
    }
}

} // namespace raillabels
