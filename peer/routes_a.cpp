/*
 * Answers the peer's requests for reference data, login, settings, quotes and the watch list out
 * of one shared StateA. The handlers registered here are wrapped by open, which needs no login, or
 * by session, which first turns the body's token into a user. Both hand the handler a Fields
 * reader, let it run, and send a refusal in place of its reply if any read failed. A handler that
 * must not go on with bad input therefore tests f.ok() itself. A login opens the session that
 * later calls name by token, a trade login also records that token in tradeSessions, and logging
 * out or closing the user ends sessions.
 */
#include "routes_a.h"

#include <QRegularExpression>

#include "notice_routes.h"
#include "peer_server.h"
#include "state_a.h"

using namespace peer;

namespace {

// The code of each refusal in these routes except a lost session, which answers "000002". It goes
// out as text, while quote replies carry a numeric code.
const QString kBadRequest = QStringLiteral("1");

// With no arguments this confirms with null data and "success". A route that wants its own message
// but has no data passes QJsonValue() to reach the second parameter.
PeerReply ok(const QJsonValue &data = QJsonValue(), const QString &msg = QStringLiteral("success"))
{
    return PeerReply::okJson(data, msg);
}

PeerReply refuse(const QString &msg) { return PeerReply::envelope(kBadRequest, msg); }

// A market-data reply: its own code (the number 0) and message beside the data.
PeerReply quoteReply(const QJsonValue &data, std::optional<qint64> count = std::nullopt)
{
    kit::OrderedJson body = kit::OrderedJson::object();
    body.insert(QStringLiteral("code"), 0);
    body.insert(QStringLiteral("msg"), QStringLiteral("success"));
    // The key is left out altogether when no count is given. GetTick passes its number of rows;
    // the index, kline and minute replies go without.
    if (count)
        body.insert(QStringLiteral("count"), *count);
    body.insert(QStringLiteral("data"), kit::OrderedJson::fromJsonValue(data));
    return PeerReply::json(body);
}

// Reads the keys of a request and remembers the first one missing or of the wrong kind.
class Fields
{
public:
    explicit Fields(const QJsonObject &json)
        : m_json(json)
    { }
    // Copies the query into a hash by key, so a key that appears twice keeps its last value. All
    // values are text here, which is why integer() parses them instead of testing a JSON kind.
    explicit Fields(const QUrlQuery &query)
    {
        // Full decoding turns escapes back into characters, so a contract list sent as "A%2CB"
        // arrives as "A,B" and can be split at the comma.
        for (const auto &item : query.queryItems(QUrl::FullyDecoded))
            m_query.insert(item.first, item.second);
        m_isQuery = true;
    }

    // Gives empty text after recording a failure, so the caller can go on reading. Text that is
    // present but empty passes; a handler that needs content must test for it.
    QString text(const QString &key)
    {
        if (m_isQuery) {
            if (!m_query.contains(key))
                fail(key, QStringLiteral("文本"));
            return m_query.value(key);
        }
        const QJsonValue v = m_json.value(key);
        if (!v.isString())
            fail(key, QStringLiteral("文本"));
        return v.toString();
    }

    // Gives 0 after a failed read. As 0 can also be a genuine value, ok() and not the result tells
    // whether the field was good.
    qint64 integer(const QString &key)
    {
        if (m_isQuery) {
            bool isNumber = false;
            // A missing key yields empty text, which does not parse, so absent and malformed
            // numbers are refused by the same test.
            const qint64 n = m_query.value(key).toLongLong(&isNumber);
            if (!isNumber)
                fail(key, QStringLiteral("整数"));
            return n;
        }
        const QJsonValue v = m_json.value(key);
        // toInteger() falls back to 0 for a number with a fraction, so 2.5 is compared with 0 and
        // refused, while 3.0 is compared with 3 and passes.
        if (!v.isDouble() || v.toDouble() != double(v.toInteger()))
            fail(key, QStringLiteral("整数"));
        return v.toInteger();
    }

    bool ok() const { return m_error.isEmpty(); }
    PeerReply refusal() const { return refuse(m_error); }

private:
    // Keeps the first failure and ignores later ones, so the message names the earliest bad field
    // in reading order. The two-argument arg() fills both places in one pass, so a "%2" inside the
    // key is not expanded again.
    void fail(const QString &key, const QString &expected)
    {
        if (ok())
            m_error = QStringLiteral("参数错误：%1 应为 %2").arg(key, expected);
    }

    QJsonObject m_json;
    QHash<QString, QString> m_query;
    // Selects which store the readers consult. It is set once by the query constructor and never
    // changes afterwards.
    bool m_isQuery = false;
    // Empty means that every read so far succeeded; ok() rests on this alone.
    QString m_error;
};

using Plain = std::function<PeerReply(const PeerRequest &, StateA &, Fields &)>;
using WithUser = std::function<PeerReply(const PeerRequest &, StateA &, DemoUser &, Fields &)>;

// Wraps a handler that needs no login. The handler is copied into the closure but the server is
// held by reference, so the server must outlive its routes.
PeerServer::Handler open(PeerServer &peer, Plain handler)
{
    return [&peer, handler](const PeerRequest &request) {
        // A GET carries its fields in the query, any other method in the JSON body. The handler
        // reads both the same way.
        Fields fields
            = request.method == QLatin1String("GET") ? Fields(request.query) : Fields(request.json);
        PeerReply reply = handler(request, peer.state<StateA>(), fields);
        // The check comes after the handler, so one that only reads and answers needs no test of
        // its own. A failed field outweighs whatever the handler returned, including a refusal of
        // its own.
        return fields.ok() ? reply : fields.refusal();
    };
}

// Wraps a handler that acts for a logged-in user. The token is taken from the JSON body alone,
// which suits the POST routes registered with it.
PeerServer::Handler session(PeerServer &peer, WithUser handler)
{
    return [&peer, handler](const PeerRequest &request) {
        StateA &state = peer.state<StateA>();
        DemoUser *user = state.userByToken(request.json.value(QStringLiteral("token")).toString());
        // A code of its own sets a lost login apart from a bad request. The handler and its field
        // checks are not reached in that case.
        if (!user)
            return PeerReply::envelope(QStringLiteral("000002"),
                                       QStringLiteral("登录已失效，请重新登录"));
        Fields fields(request.json);
        // The user is passed by reference, so what a handler sets, such as a new mail address,
        // lands in the object that userByToken returned.
        PeerReply reply = handler(request, state, *user, fields);
        return fields.ok() ? reply : fields.refusal();
    };
}

bool isEmail(const QString &text)
{
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("[^@\\s]+@[^@\\s]+\\.[^@\\s]+")));
    return re.match(text).hasMatch();
}

QJsonObject accountJson(const DemoTradeAccount &a)
{
    return QJsonObject { { "accountNo", a.accountNo },
                         { "accountType", a.accountType },
                         { "statusStr", a.statusStr },
                         { "status", a.status } };
}

// The address as the server shows it: first letter of the mailbox, then "***".
QString maskedMail(const QString &email)
{
    const qsizetype at = email.indexOf(u'@');
    if (at <= 0)
        return email;
    return email.left(1) + QStringLiteral("***") + email.mid(at);
}

// The server masks the phone number it sends for display: 11 or more digits keep the first
// three and the last four, a shorter number its first and last digit.
QString maskedMobile(const QString &mobile)
{
    // Without this an empty number would be shown as four bare stars, as if there were one.
    if (mobile.isEmpty())
        return mobile;
    // "12345678901" becomes "123****8901", and the shorter "12345678" becomes "1****8". The number
    // of stars is fixed, so it does not tell how many digits are hidden.
    if (mobile.size() >= 11)
        return mobile.left(3) + QStringLiteral("****") + mobile.right(4);
    return mobile.left(1) + QStringLiteral("****") + mobile.right(1);
}

// The user as the login reply and queryLoginTradeAccount both send it. Mail and mobile go out
// twice, in full and masked, under different keys; "riskAuthState" and "examineStatus" are the
// same for each user.
QJsonObject userJson(const DemoUser &u, const QString &token)
{
    QJsonArray list;
    for (const DemoTradeAccount &a : u.accounts)
        list.append(accountJson(a));
    QJsonObject o { { "list", list },
                    { "token", token },
                    { "realName", u.realName },
                    { "userId", u.id },
                    { "futuresUserID", u.futuresUserId },
                    { "mailNo", maskedMail(u.email) },
                    { "mobile", u.mobile },
                    { "mobileNo", maskedMobile(u.mobile) },
                    { "mobileType", u.mobileType },
                    { "riskAuthState", "1" },
                    { "examineStatus", "2" },
                    { "mail", u.email },
                    { "male", u.male },
                    { "grantLoginState", u.grantLoginState },
                    { "organUserType", u.organUserType },
                    { "rqstate", u.rqstate },
                    { "algorithmState", u.algorithmState },
                    { "annualState", u.annualState },
                    { "annualMark", u.annualMark },
                    { "state", u.state } };
    // A negative value stands for "no state", and the key is then dropped instead of sending -1.
    // Zero is a real state and stays in the reply.
    if (u.algorithmState < 0) // a user the server never gave an algorithmic-trading state
        o.remove("algorithmState");
    if (u.rqstate < 0) // nor a securities-lending flag
        o.remove("rqstate");
    return o;
}

// The reply of both trade logins, with a password or by grant. "type" goes out as a number here,
// "3" becoming 3, while the account list in userJson sends the same field as text.
QJsonObject accountLoginJson(const DemoUser &u, const DemoTradeAccount &a, const QString &token)
{
    return QJsonObject { { "token", token },
                         { "type", a.accountType.toInt() },
                         { "futuresUserId", u.futuresUserId },
                         { "accountNo", a.accountNo },
                         { "followNo", a.followNo },
                         { "accountCate", a.accountCate },
                         { "applyId", a.applyId },
                         { "expireRemind", a.expireRemind },
                         { "expireDate", a.expireDate } };
}

// Finds the first account of type "3", with the given number if there is one. An empty number
// matches the first such account, whether it was left out or passed empty. The pointer leads into
// the user's own list, so a password set through it is kept, and it holds only while that list is
// not changed. Null means no match.
DemoTradeAccount *securitiesAccount(DemoUser &u, const QString &accountNo = QString())
{
    for (DemoTradeAccount &a : u.accounts) {
        if (a.accountType == QLatin1String("3")
            && (accountNo.isEmpty() || a.accountNo == accountNo))
            return &a;
    }
    return nullptr;
}

// Returns the message to refuse with, or empty text when the password will do. It expects the
// password as typed, not its MD5, whose length would say nothing. Five characters are refused for
// length before the repeat is compared.
QString newPasswordProblem(const QString &password, const QString &repeated)
{
    if (password.size() < 6)
        return QStringLiteral("密码长度不能少于6位");
    if (password != repeated)
        return QStringLiteral("两次输入的密码不一致");
    return QString();
}

void installReference(PeerServer &peer)
{
    peer.route("POST", "FinanceAppAPI/stock/index",
               open(peer, [](const PeerRequest &, StateA &s, Fields &) {
                   return ok(s.stockIndexData());
               }));
    peer.route("POST", "FinanceAppAPI/trade/queryMarkets",
               open(peer, [](const PeerRequest &, StateA &s, Fields &) { return ok(s.markets); }));
    peer.route("POST", "FinanceAppAPI/trade/queryRate",
               open(peer, [](const PeerRequest &, StateA &s, Fields &) { return ok(s.rates); }));
    peer.route("GET", "Customer/openaccount/v1/loadSelectList",
               open(peer, [](const PeerRequest &, StateA &s, Fields &) {
                   // The lists sit one level deeper than other reference data: the reply's data is
                   // itself an object with a "data" key.
                   return ok(QJsonObject { { "data", s.selectLists() } });
               }));
    peer.route("POST", "FinanceAppAPI/version/queryAppVersion",
               open(peer, [](const PeerRequest &, StateA &s, Fields &) { return ok(s.version); }));
}

void installLogin(PeerServer &peer)
{
    peer.route("POST", "FinanceAppAPI/user/sendMessage",
               open(peer, [](const PeerRequest &, StateA &s, Fields &f) {
                   const QString email = f.text("email");
                   if (f.ok() && !isEmail(email))
                       return refuse(QStringLiteral("邮箱格式不正确"));
                   s.sendCode(email);
                   return ok(QJsonValue(), QStringLiteral("验证码已发送"));
               }));
    peer.route("POST", "FinanceAppAPI/user/userLogin",
               open(peer, [](const PeerRequest &r, StateA &s, Fields &f) {
                   const QString email = f.text("email");
                   const qint64 type = f.integer("login_type");
                   const QString captcha = f.text("captcha");
                   // Only the presence of the key is required, whatever its kind or value, so it
                   // is looked up in the raw body and not read through Fields.
                   if (!r.json.contains(QStringLiteral("entry_point")))
                       return refuse(QStringLiteral("参数错误：缺少 entry_point"));
                   // Stops before the user lookup, the code check and the new session, none of
                   // which should work on the empty text or 0 that a failed read leaves.
                   if (!f.ok())
                       return f.refusal();
                   DemoUser *user = s.userByEmail(email);
                   if (!user)
                       return refuse(QStringLiteral("用户不存在"));
                   // The same "captcha" field serves both ways of login: with type 1 it holds the
                   // mailed code, with type 2 the password.
                   if (type == 1) {
                       if (!s.takeCode(email, captcha))
                           return refuse(QStringLiteral("验证码错误"));
                   } else if (type == 2) {
                       // Here the client has already sent the MD5, so the texts are compared
                       // directly. The routes that change a password receive it as typed and hash
                       // it first.
                       if (captcha != user->passwordMd5)
                           return refuse(QStringLiteral("密码错误"));
                   } else {
                       return refuse(QStringLiteral("参数错误：login_type"));
                   }
                   // The session is opened only once all checks have passed, and its token goes
                   // straight into the reply.
                   return ok(userJson(*user, s.openSession(user->id)), QStringLiteral("登录成功"));
               }));
    peer.route("POST", "FinanceAppAPI/user/loginByTradeAccount",
               session(peer, [](const PeerRequest &r, StateA &s, DemoUser &u, Fields &f) {
                   const qint64 type = f.integer("type");
                   const QString account = f.text("account");
                   const QString pwd = f.text("pwd");
                   if (!f.ok())
                       return f.refusal();
                   // Only type 3 is looked up. Any other type ends in the same "no such account"
                   // refusal as an unknown number.
                   DemoTradeAccount *a = type == 3 ? securitiesAccount(u, account) : nullptr;
                   if (!a)
                       return refuse(QStringLiteral("交易账号不存在"));
                   if (pwd != a->tradePwdMd5)
                       return refuse(QStringLiteral("交易密码错误"));
                   // The token already identifies the user; adding it here marks this session as
                   // logged in for trading too.
                   s.tradeSessions.insert(r.json.value("token").toString());
                   return ok(accountLoginJson(u, *a, r.json.value("token").toString()));
               }));
    peer.route("POST", "FinanceAppAPI/user/grantLoginAccount",
               session(peer, [](const PeerRequest &r, StateA &s, DemoUser &u, Fields &) {
                   DemoTradeAccount *a = securitiesAccount(u);
                   // No password is asked for, so the grant given earlier through setGrantLogin is
                   // what admits the user. The first securities account is then taken.
                   if (!a || u.grantLoginState != 1)
                       return refuse(QStringLiteral("未授权自动登录"));
                   s.tradeSessions.insert(r.json.value("token").toString());
                   return ok(accountLoginJson(u, *a, r.json.value("token").toString()));
               }));
    peer.route("POST", "FinanceAppAPI/user/queryLoginTradeAccount",
               session(peer, [](const PeerRequest &r, StateA &, DemoUser &u, Fields &) {
                   return ok(userJson(u, r.json.value("token").toString()));
               }));
    peer.route("POST", "FinanceAppAPI/users/resetLoginPasswd",
               open(peer, [](const PeerRequest &, StateA &s, Fields &f) {
                   const QString email = f.text("email");
                   const QString code = f.text("code");
                   const QString passwd = f.text("passwd");
                   const QString again = f.text("retPasswd");
                   if (!f.ok())
                       return f.refusal();
                   DemoUser *user = s.userByEmail(email);
                   if (!user)
                       return refuse(QStringLiteral("用户不存在"));
                   if (const QString problem = newPasswordProblem(passwd, again);
                       !problem.isEmpty())
                       return refuse(problem);
                   // The code is tried last, so a password refused above never reaches takeCode
                   // and can be corrected with the same code.
                   if (!s.takeCode(email, code))
                       return refuse(QStringLiteral("验证码错误"));
                   user->passwordMd5 = StateA::md5(passwd);
                   return ok();
               }));
    peer.route("POST", "FinanceAppAPI/users/resetTradePasswd",
               open(peer, [](const PeerRequest &, StateA &s, Fields &f) {
                   const QString mail = f.text("mail");
                   const QString code = f.text("code");
                   const QString account = f.text("account");
                   const QString passwd = f.text("passwd");
                   const QString again = f.text("retPasswd");
                   if (!f.ok())
                       return f.refusal();
                   DemoUser *user = s.userByEmail(mail);
                   // An unknown mail and an unknown account number lead to the same null and the
                   // same message.
                   DemoTradeAccount *a = user ? securitiesAccount(*user, account) : nullptr;
                   if (!a)
                       return refuse(QStringLiteral("交易账号不存在"));
                   if (const QString problem = newPasswordProblem(passwd, again);
                       !problem.isEmpty())
                       return refuse(problem);
                   if (!s.takeCode(mail, code))
                       return refuse(QStringLiteral("验证码错误"));
                   a->tradePwdMd5 = StateA::md5(passwd);
                   return ok();
               }));
}

void installSettings(PeerServer &peer)
{
    peer.route("POST", "FinanceAppAPI/users/modifyMail",
               session(peer, [](const PeerRequest &, StateA &s, DemoUser &u, Fields &f) {
                   const QString mail = f.text("mail");
                   const QString code = f.text("code");
                   if (!f.ok())
                       return f.refusal();
                   if (!isEmail(mail))
                       return refuse(QStringLiteral("邮箱格式不正确"));
                   // Finding the user's own record is no conflict, so confirming the present
                   // address again is allowed.
                   if (s.userByEmail(mail) && s.userByEmail(mail) != &u)
                       return refuse(QStringLiteral("邮箱已被使用"));
                   // The code must have gone to the new address, which shows that the user can
                   // read mail there. modifyMobile below uses the present address instead.
                   if (!s.takeCode(mail, code))
                       return refuse(QStringLiteral("验证码错误"));
                   u.email = mail;
                   return ok();
               }));
    peer.route("POST", "FinanceAppAPI/users/modifyMobile",
               session(peer, [](const PeerRequest &, StateA &s, DemoUser &u, Fields &f) {
                   const QString mobile = f.text("mobile");
                   const QString mobileType = f.text("mobileType");
                   const QString code = f.text("code");
                   if (!f.ok())
                       return f.refusal();
                   if (!s.takeCode(u.email, code))
                       return refuse(QStringLiteral("验证码错误"));
                   u.mobile = mobile;
                   u.mobileType = mobileType;
                   return ok();
               }));
    // Granting and cancelling differ only in the value stored, so one handler is registered under
    // both paths.
    for (const char *path :
         { "FinanceAppAPI/user/setGrantLogin", "FinanceAppAPI/user/cancelGrantLogin" }) {
        // Worked out now and captured by value, as the handler runs long after this loop has
        // ended.
        const bool grant = QByteArray(path).endsWith("setGrantLogin");
        peer.route("POST", path,
                   session(peer, [grant](const PeerRequest &, StateA &, DemoUser &u, Fields &f) {
                       const QString pwd = f.text("pwd");
                       if (!f.ok())
                           return f.refusal();
                       DemoTradeAccount *a = securitiesAccount(u);
                       // The password arrives as its MD5 and is checked against the first
                       // securities account, the same one grantLoginAccount will log in to.
                       if (!a || pwd != a->tradePwdMd5)
                           return refuse(QStringLiteral("交易密码错误"));
                       u.grantLoginState = grant ? 1 : 0;
                       return ok();
                   }));
    }
    peer.route("POST", "FinanceAppAPI/user/openAlgorithmState",
               session(peer, [](const PeerRequest &, StateA &, DemoUser &u, Fields &f) {
                   const qint64 status = f.integer("status");
                   if (f.ok() && status != 1 && status != 2)
                       return refuse(QStringLiteral("参数错误：status"));
                   // A securities account is needed only to switch on (1); switching off (2) is
                   // possible without one.
                   if (f.ok() && status == 1 && securitiesAccount(u) == nullptr)
                       return refuse(QStringLiteral("未开通证券账户，不能开通算法单"));
                   u.algorithmState = status == 1 ? 1 : 0;
                   return ok(u.algorithmState);
               }));
    peer.route("POST", "FinanceAppAPI/user/closeUser",
               session(peer, [](const PeerRequest &, StateA &s, DemoUser &u, Fields &) {
                   u.closed = true;
                   // Ends all sessions of this user, not just the one making the request. erase()
                   // returns the entry after the removed one, so the loop must not step on by
                   // itself; advancing as well would skip an entry.
                   for (auto it = s.sessions.begin(); it != s.sessions.end();)
                       it = it.value() == u.id ? s.sessions.erase(it) : std::next(it);
                   return ok();
               }));
    peer.route("POST", "FinanceAppAPI/users/modifyPwd",
               session(peer, [](const PeerRequest &, StateA &, DemoUser &u, Fields &f) {
                   const QString oldPwd = f.text("oldPwd");
                   const QString newPwd = f.text("newPwd");
                   const QString again = f.text("repeatNewPwd");
                   if (!f.ok())
                       return f.refusal();
                   // The old password comes as typed and is hashed for the comparison with the
                   // stored MD5.
                   if (StateA::md5(oldPwd) != u.passwordMd5)
                       return refuse(QStringLiteral("原密码错误"));
                   if (const QString problem = newPasswordProblem(newPwd, again);
                       !problem.isEmpty())
                       return refuse(problem);
                   u.passwordMd5 = StateA::md5(newPwd);
                   return ok();
               }));
    peer.route("POST", "FinanceAppAPI/users/modifyPwdByAccount",
               session(peer, [](const PeerRequest &, StateA &, DemoUser &u, Fields &f) {
                   const QString oldPwd = f.text("oldPwd");
                   const QString newPwd = f.text("newPwd");
                   const QString again = f.text("repeatNewPwd");
                   const QString accountNo = f.text("accountNo");
                   if (!f.ok())
                       return f.refusal();
                   // The number picks which account's trading password changes, and empty text
                   // picks the first securities account.
                   DemoTradeAccount *a = securitiesAccount(u, accountNo);
                   if (!a)
                       return refuse(QStringLiteral("交易账号不存在"));
                   if (StateA::md5(oldPwd) != a->tradePwdMd5)
                       return refuse(QStringLiteral("原密码错误"));
                   if (const QString problem = newPasswordProblem(newPwd, again);
                       !problem.isEmpty())
                       return refuse(problem);
                   a->tradePwdMd5 = StateA::md5(newPwd);
                   return ok();
               }));
    peer.route("POST", "FinanceAppAPI/user/loginOut",
               session(peer, [](const PeerRequest &r, StateA &s, DemoUser &, Fields &) {
                   // Closes only the session named by this token; other logins of the same user go
                   // on.
                   s.closeSession(r.json.value("token").toString());
                   return ok();
               }));
}

void installMarketData(PeerServer &peer)
{
    peer.route("GET", "HqQueryApi/GetTick",
               open(peer, [](const PeerRequest &, StateA &s, Fields &f) {
                   // Read for the check alone: the call records a failure when the field is
                   // missing or no integer, and the value itself plays no part in the answer.
                   f.integer("businType");
                   const QString codes = f.text("contractNo");
                   f.integer("tickType");
                   f.integer("isDelay");
                   // Empty pieces are skipped, so "A,,B" or a trailing comma asks for no nameless
                   // contract.
                   const QJsonArray rows = s.tickData(codes.split(',', Qt::SkipEmptyParts));
                   return quoteReply(rows, rows.size());
               }));
    peer.route("GET", "HqQueryApi/GetMainIndexMsg",
               open(peer, [](const PeerRequest &, StateA &s, Fields &f) {
                   f.integer("isDelay");
                   f.integer("marketType");
                   return quoteReply(QJsonObject { { "indexInfos", s.indexInfos() } });
               }));
    peer.route("GET", "HqQueryApi/GetCurrentKline",
               open(peer, [](const PeerRequest &, StateA &s, Fields &f) {
                   f.integer("businType");
                   const QString code = f.text("contractNo");
                   const qint64 klineType = f.integer("klineType");
                   const qint64 limit = f.integer("limit");
                   f.integer("isDelay");
                   // Nothing is changed by this call, so the handler needs no f.ok() test; after a
                   // failed read the wrapper discards these rows.
                   return quoteReply(s.klineData(code, int(klineType), int(limit)));
               }));
    peer.route("GET", "HqQueryApi/GetCurrentFenShi",
               open(peer, [](const PeerRequest &, StateA &s, Fields &f) {
                   f.integer("businType");
                   const QString code = f.text("contractNo");
                   f.integer("isDelay");
                   return quoteReply(s.minuteData(code));
               }));
}

void installWatchList(PeerServer &peer)
{
    peer.route("POST", "FinanceAppAPI/user/queryUserSub",
               session(peer, [](const PeerRequest &, StateA &, DemoUser &u, Fields &) {
                   return ok(QJsonObject { { "userType", 1 }, { "open", u.quoteOpen } });
               }));
    peer.route("POST", "FinanceAppAPI/trade/queryUserOptionalCommodity",
               session(peer, [](const PeerRequest &, StateA &s, DemoUser &u, Fields &) {
                   return ok(s.watchListGroups(u));
               }));
    peer.route("POST", "FinanceAppAPI/trade/queryCommodityOpenTime",
               session(peer, [](const PeerRequest &, StateA &s, DemoUser &, Fields &f) {
                   const qint64 type = f.integer("type");
                   const QString id = f.text("id");
                   if (!f.ok())
                       return f.refusal();
                   // Any type but 3 gives empty text, as does an instrument without periods, so
                   // both end in the refusal below.
                   const QString periods
                       = type == 3 ? s.tradingPeriods(id.toLongLong()) : QString();
                   if (periods.isEmpty())
                       return refuse(QStringLiteral("合约不存在"));
                   return ok(periods);
               }));
    // Shared by the three watch list routes. Nothing comes back both for a bad field and for an
    // instrument that is not there, so the callers ask f.ok() which of the two refusals to send.
    const auto instrumentOf = [](StateA &s, Fields &f) -> std::optional<qint64> {
        const qint64 types = f.integer("types");
        const QString id = f.text("id");
        if (!f.ok() || types != 3 || !s.instrumentById(id.toLongLong()))
            return std::nullopt;
        return id.toLongLong();
    };
    peer.route(
        "POST", "FinanceAppAPI/trade/queryHaveAddOptionalCommodity",
        session(peer, [instrumentOf](const PeerRequest &, StateA &s, DemoUser &u, Fields &f) {
            const auto id = instrumentOf(s, f);
            if (!id)
                return f.ok() ? refuse(QStringLiteral("合约不存在")) : f.refusal();
            return ok(u.watchList.contains(*id));
        }));
    peer.route(
        "POST", "FinanceAppAPI/trade/addOptionalCommodity",
        session(peer, [instrumentOf](const PeerRequest &, StateA &s, DemoUser &u, Fields &f) {
            const auto id = instrumentOf(s, f);
            if (!id)
                return f.ok() ? refuse(QStringLiteral("合约不存在")) : f.refusal();
            // Keeps each instrument at most once in the list. Adding it a second time still
            // answers with success.
            if (!u.watchList.contains(*id))
                u.watchList.append(*id);
            return ok(QJsonValue(), QStringLiteral("添加自选成功"));
        }));
    peer.route(
        "POST", "FinanceAppAPI/trade/deleteOptionalCommodity",
        session(peer, [instrumentOf](const PeerRequest &, StateA &s, DemoUser &u, Fields &f) {
            const auto id = instrumentOf(s, f);
            if (!id)
                return f.ok() ? refuse(QStringLiteral("合约不存在")) : f.refusal();
            // Removing an instrument that is not in the list changes nothing and is confirmed all
            // the same.
            u.watchList.removeAll(*id);
            return ok(QJsonValue(), QStringLiteral("删除自选成功"));
        }));
}

} // namespace

void installRoutesA(PeerServer &peer)
{
    installReference(peer);
    installLogin(peer);
    installSettings(peer);
    // The name before "::" is looked up as a namespace or type, so the parameter called peer does
    // not hide the namespace here.
    peer::installNoticeRoutes(peer);
    installMarketData(peer);
    installWatchList(peer);
}
