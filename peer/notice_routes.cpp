/*
 * Serves the system notices from a fixed demo set and keeps what a user has done with them.
 * demoNotices() and demoReadNotices() build the starting content, and installNoticeRoutes()
 * registers the routes that work on it through StateA. The list and update routes resolve the
 * session token to a DemoUser first and check the parameters afterwards, so a lost session is
 * answered ahead of a bad request. An update changes that user's read or deleted set and leaves
 * the notices themselves alone.
 */
#include "notice_routes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

#include "peer_server.h"
#include "state_a.h"

namespace peer {

namespace {

// A 1 x 1 transparent PNG.
const QByteArray kProbePng
    = QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwACh"
                             "wGA60e6kgAAAABJRU5ErkJggg==");

// Code "1" stands for a request turned down for its parameters; noSession() has a code of its own,
// so a caller can tell the two apart.
PeerReply refuse(const QString &msg) { return PeerReply::envelope(QStringLiteral("1"), msg); }

// The user of the request's session token, or null.
DemoUser *sessionUser(PeerServer &peer, const PeerRequest &request)
{
    return peer.state<StateA>().userByToken(request.json.value(QStringLiteral("token")).toString());
}

PeerReply noSession()
{
    return PeerReply::envelope(QStringLiteral("000002"), QStringLiteral("登录已失效，请重新登录"));
}

// A whole JSON number, or nothing.
std::optional<qint64> wholeNumber(const QJsonValue &v)
{
    // toInteger() falls back to 0 for a number with a fraction, so 1.5 compares unequal and yields
    // nothing, while 3.0 passes as 3. The text "3" or an absent value is no double and yields
    // nothing either.
    if (!v.isDouble() || v.toDouble() != double(v.toInteger()))
        return std::nullopt;
    return v.toInteger();
}

QString generatedBody(int n)
{
    // The id picks the kind of markup: 12 gives a plain paragraph, 13 a bold run, 14 nested blocks
    // and 15 an entity.
    switch (n % 4) {
    case 0:
        return QStringLiteral("<p>第%1号公告：交易系统例行维护，届时行情及交易服务将短暂中断。</p>")
            .arg(n);
    case 1:
        return QStringLiteral("<p>第%1号公告：<b>融资利率</b>调整，详情请见公司网站。</p>").arg(n);
    case 2:
        return QStringLiteral(
                   "<div><p>第%1号公告：新股认购安排。</p><p>认购期间请留意账户资金。</p></div>")
            .arg(n);
    default:
        return QStringLiteral("<p>第%1号公告：港股通额度使用情况&mdash;今日额度充足。</p>").arg(n);
    }
}

} // namespace

QList<DemoNotice> demoNotices()
{
    QList<DemoNotice> out;
    out.reserve(kNoticeCount);
    out.append(
        { 7, QStringLiteral("系统升级通知"),
          QStringLiteral("<html><head><title>升级</title><style>p{color:red}</style></head>"
                         "<body><p>  本周六 <b>22:00</b> 至次日 06:00 系统升级&nbsp;&amp;维护，"
                         "期间暂停服务。</p><p>如有疑问，请联系客服。</p></body></html>"),
          QStringLiteral("2026-12-10 09:00:00") });
    out.append(
        // As the peer's market trades: every weekday, in these sessions.
        { 8, QStringLiteral("港股交易时段"),
          QStringLiteral("<p>港股逢周一至周五交易，交易时段如下：</p>"
                         "<ul><li>早市 09:30-12:00</li><li>午市 13:00-16:00</li></ul>"),
          QStringLiteral("2026-12-09 15:30:00") });
    // Mixes a comment, a script and both hexadecimal and decimal character references into the
    // body, none of which should reach a reader as raw text.
    out.append({ 9, QStringLiteral("风险提示"),
                 QStringLiteral("<!-- 内部编号 R-2026-12 --><p>投资有风险，入市需谨慎。</p>"
                                "<script>document.write('script text');</script>"
                                "<p>过往表现&#x4E0D;代表将来&#19994;绩。</p>"),
                 QStringLiteral("2026-12-09 08:00:00") });
    // The placeholder and the probe's path are joined with nothing between them, so the base
    // address that replaces the placeholder has to end with a slash.
    out.append({ kProbeNoticeId, QStringLiteral("活动通知"),
                 QStringLiteral("<p>年终活动开始啦！</p>"
                                "<img src=\"file:///etc/hostname\">"
                                "<img src=\"%1%2\">"
                                "<p><a href=\"%3\">查看活动详情</a></p>"
                                "<p><a href=\"%4\">打开本地文件</a></p>")
                     .arg(kPeerPlaceholder, kProbePath, kNoticeHttpLink, kNoticeFileLink),
                 QStringLiteral("2026-12-08 18:00:00") });
    const QDateTime first(QDate(2026, 12, 8), QTime(12, 0));
    // Continues after the notices written out above, so ids run on without a gap: i = 4 gives id
    // 11, dated 28 hours before `first`, 2026-12-07 08:00. Each further one is seven hours older,
    // which keeps the list newest first.
    for (int i = int(out.size()); i < kNoticeCount; ++i) {
        const qint64 id = kFirstNoticeId + i;
        const QString time
            = first.addSecs(-3600LL * 7 * i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        out.append({ id, QStringLiteral("公告 %1").arg(id), generatedBody(int(id)), time });
    }
    return out;
}

QSet<qint64> demoReadNotices()
{
    QSet<qint64> read;
    for (int i = 0; i < kNoticeCount; ++i) {
        // Picks ids 9, 12, 15 and so on up to 156, 50 of the 150.
        if (i % 3 == 2)
            read.insert(kFirstNoticeId + i);
    }
    return read;
}

void installNoticeRoutes(PeerServer &peer)
{
    peer.route("POST", "FinanceAppAPI/sysnotice/query", [&peer](const PeerRequest &request) {
        DemoUser *user = sessionUser(peer, request);
        if (!user)
            return noSession();
        const auto start = wholeNumber(request.json.value(QStringLiteral("start")));
        const auto size = wholeNumber(request.json.value(QStringLiteral("size")));
        const auto state = wholeNumber(request.json.value(QStringLiteral("state")));
        if (!start || !size || !state)
            return refuse(QStringLiteral("参数错误：start、size、state 应为整数"));
        if (*start < 0 || *size < 0 || *state < 0 || *state > 2)
            return refuse(QStringLiteral("参数错误"));
        QJsonArray rows
            = peer.state<StateA>().noticeList(*user, int(*start), int(*size), int(*state));
        const QString base = peer.httpBaseUrl();
        // Iterating a QJsonArray that is not const yields references to its elements, so assigning
        // to `row` below writes back into `rows` although it is declared with plain auto.
        for (auto row : rows) {
            QJsonObject notice = row.toObject();
            notice[QStringLiteral("noticeContent")] = notice.value(QStringLiteral("noticeContent"))
                                                          .toString()
                                                          .replace(kPeerPlaceholder, base);
            row = notice;
        }
        return PeerReply::okJson(rows, QStringLiteral("success"));
    });
    peer.route("POST", "FinanceAppAPI/sysnotice/update", [&peer](const PeerRequest &request) {
        DemoUser *user = sessionUser(peer, request);
        if (!user)
            return noSession();
        const QJsonValue ids = request.json.value(QStringLiteral("id"));
        const auto state = wholeNumber(request.json.value(QStringLiteral("state")));
        if (!ids.isString() || !state)
            return refuse(QStringLiteral("参数错误：id 应为文本，state 应为整数"));
        if (*state != 1 && *state != 2)
            return refuse(QStringLiteral("参数错误：state"));
        const QList<DemoNotice> &notices = peer.state<StateA>().notices;
        QList<qint64> parsed;
        // Every id is checked before any is applied, so one unknown id refuses the whole request
        // and changes nothing. An empty text splits into one empty part and is refused here as
        // well.
        for (const QString &part : ids.toString().split(QLatin1Char(','))) {
            bool isNumber = false;
            const qint64 id = part.toLongLong(&isNumber);
            const bool known = std::any_of(notices.begin(), notices.end(),
                                           [id](const DemoNotice &n) { return n.id == id; });
            if (!isNumber || !known)
                return refuse(QStringLiteral("公告不存在：%1").arg(part));
            parsed.append(id);
        }
        // State 1 files the ids as read and 2 as deleted; "7,9" with state 1 adds both to
        // readNotices. Being sets, they take a repeated id without effect.
        for (qint64 id : parsed)
            (*state == 1 ? user->readNotices : user->deletedNotices).insert(id);
        return PeerReply::ok();
    });
    // Nothing a notice shows may fetch this; the peer records every request to it.
    peer.route("GET", kProbePath,
               [](const PeerRequest &) { return PeerReply::raw(kProbePng, "image/png"); });
}

} // namespace peer
