// The message centre: the list with a selection, the open filter and a notice.
#include <QApplication>

#include "gallery.h"
#include "kit/registry.h"
#include "pages/message/message_choose_pop_page.h"
#include "pages/message/message_detail_page.h"
#include "pages/message/message_page.h"

namespace {

// Pictures the message page, its filter popup and one open notice on a single sheet per theme and
// locale. sampleNotices builds four notices whose bodies carry entities, a list, an HTML comment,
// a script, an image and links, so the pictures show how such markup is handled. renderMessages
// puts the list into the page's state, calls update and settles before saving. The registry is
// cleared only after the three widgets are gone.
QList<MessageInfo> sampleNotices()
{
    const char *const bodies[] = {
        "<p>  本周六 <b>22:00</b> 至次日 06:00 系统升级&nbsp;&amp;维护，期间暂停服务。</p>"
        "<p>如有疑问，请联系客服。升级完成后请重新登录交易账户，并检查自选列表与委托记录是否完整。<"
        "/p>",
        "<p>圣诞节及元旦期间港股休市安排如下：</p><ul><li>12月25日休市</li><li>1月1日休市</li></"
        "ul>",
        "<!-- R-2026 --><p>投资有风险，入市需谨慎。</p><script>x()</script>",
        "<p>年终活动开始啦！</p><img src=\"file:///etc/hostname\"><p><a "
        "href=\"https://www.example.com/\">查看活动详情</a></p>",
    };
    // Titles and bodies are paired by position, and the loop below runs to a fixed 4. A new notice
    // needs an entry in both arrays and a higher bound.
    const char *const titles[] = { "系统升级通知", "港股假期安排", "风险提示", "活动通知" };
    QList<MessageInfo> list;
    for (int i = 0; i < 4; ++i) {
        MessageInfo info;
        info.id = 7 + i;
        info.noticeName = QString::fromUtf8(titles[i]);
        info.noticeContent = QString::fromUtf8(bodies[i]);
        info.createtime = QStringLiteral("2026-12-%1 09:00:00").arg(10 - i);
        // Notice 2 is the only read one and notice 1 the only selected one, so the list shows a
        // read, a selected and two plain unread rows.
        info.isRead = i == 2 ? 1 : 0;
        info.isSelected = i == 1;
        list << info;
    }
    return list;
}

} // namespace

void gallery::renderMessages(const QString &folder)
{
    for (const auto &[topic, theme] : themes) {
        useTheme(topic);
        for (const QString &locale : locales) {
            useLocale(locale);
            {
                MessagePage page;
                page.resize(900, 560);
                page.logic()->state().messageList = sampleNotices();
                // The popup below is built with the same 2, so the open filter and the page agree
                // on the choice.
                page.logic()->state().index = 2;
                page.logic()->state().dropDown = true;
                page.logic()->update();
                page.show();
                MessageChoosePopPage popup(2, [](int) {});
                MessageDetailPage detail(sampleNotices().at(0));
                detail.show();
                settle();
                saveSheet({ &page, &popup, &detail },
                          QStringLiteral("%1/message_%2_%3.png").arg(folder, theme, locale));
            }
            kit::Registry::instance().clear();
            settle();
        }
    }
}
