/*
 * Builds the form that replaces the session user's phone number and sends the change. The code is
 * requested for the user's current e-mail address, while the area code comes from a pop-up fed by
 * the splash logic's country list. On success the session user is updated, then handed to the
 * database, and RefreshBasicInfo is fired after that, so that listeners read the new values from
 * the session.
 */
#include "pages/setting/modify_phone_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "common/color/qx_color_config.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/setting/my_pop_area_code_page.h"
#include "pages/splash/splash_logic.h"
#include "services/api/setting_api.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/setting_eventbus.h"
#include "utils/translation/translate.h"
#include "widgets/image_loader.h"
#include "widgets/pop_toast_manager.h"

namespace {
// Returns a reference into the main logic's state, so a write through it changes the session
// itself. Without main logic it refers to one shared empty optional, which must stay empty: test
// the result before reading or writing.
std::optional<DBUser> &sessionUser()
{
    static std::optional<DBUser> none;
    auto *main = kit::Registry::instance().find<MainLogic>();
    return main ? main->state().user : none;
}
} // namespace

ModifyPhonePage::ModifyPhonePage(QWidget *parent)
    : ModifyContactPage("修改手机号", 42, 60, parent)
{
    setObjectName(QStringLiteral("modifyPhonePage"));
    const std::optional<DBUser> &user = sessionUser();
    addReadOnly("邮箱", user ? user->mailNo.value_or(QString()) : QString(),
                QStringLiteral("emailBox"));
    m_code = addCodeRow();
    QHBoxLayout *layout = nullptr;
    addRow("区号", &layout);
    m_areaBox = new QPushButton(this);
    m_areaBox->setObjectName(QStringLiteral("areaCodeBox"));
    m_areaBox->setFixedHeight(28);
    m_areaBox->setCursor(Qt::PointingHandCursor);
    connect(m_areaBox, &QPushButton::clicked, this, &ModifyPhonePage::showCountryList);
    // The down arrow at the box's right end.
    auto *arrowRow = new QHBoxLayout(m_areaBox);
    arrowRow->setContentsMargins(0, 0, 6, 0);
    arrowRow->addStretch(1);
    auto *arrow = new QLabel(m_areaBox);
    arrow->setObjectName(QStringLiteral("areaCodeArrow"));
    arrow->setFixedSize(16, 16);
    arrow->setPixmap(ImageLoader::pixmap(QStringLiteral("assets/images/btn_down.png"), 16));
    // Mouse events over the arrow go straight to the button beneath it.
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    arrowRow->addWidget(arrow, 0, Qt::AlignVCenter);
    layout->addWidget(m_areaBox, 1);
    m_phone = addField("新手机", "请输入新手机号", QStringLiteral("phoneField"), true);
    finishLayout();
    // Comes after both input fields are created, since clearData dereferences them unchecked.
    m_clearSubscription = settingEventBus().on<RefreshModifyPhone>(
        [this](const RefreshModifyPhone &) { clearData(); });
}

// "12345678901" has 11 characters and gives "123****8901"; "1234567" gives "1****7". A single
// character or an empty string comes back unchanged, as there is no separate first and last to
// show.
QString ModifyPhonePage::maskPhone(const QString &phone)
{
    if (phone.size() >= 11)
        return phone.left(3) + QStringLiteral("****") + phone.right(4);
    if (phone.size() < 2)
        return phone;
    return phone.left(1) + QStringLiteral("****") + phone.right(1);
}

// Uses the user's full address, not the masked mailNo on show. Without a user or an address,
// requestCode gets an empty string.
void ModifyPhonePage::getCaptcha()
{
    const std::optional<DBUser> &user = sessionUser();
    requestCode(user ? user->mail.value_or(QString()) : QString());
}

void ModifyPhonePage::showCountryList()
{
    auto *splash = kit::Registry::instance().find<SplashLogic>();
    // Without a loaded, non-empty country list the click does nothing and the current area code
    // stays.
    if (!splash || !splash->state().loadInitConfig
        || splash->state().loadInitConfig->countryTypeList.isEmpty())
        return;
    // One local list feeds both the rows and the height passed to buildUI, so the two agree.
    const QList<LoadCountryType> countries = splash->state().loadInitConfig->countryTypeList;
    QPointer<ModifyPhonePage> self(this);
    auto *popup = new MyPopAreaCodePage(countries, [self](const LoadCountryType &country) {
        // Closed before the check on self, so the pop-up goes away even when the page has already
        // gone.
        PopToastManager::instance()->dissmiss();
        if (!self)
            return;
        self->m_areaCode = country.countryCode;
        self->m_countryKey = country.name;
        // From here on showArea prints the country name as received instead of translating it.
        self->m_countryChosen = true;
        self->showArea();
    });
    const QPoint anchor = PopToastManager::anchorOf(m_areaBox);
    PopToastManager::instance()->buildUI(popup, m_areaBox, anchor.x(), anchor.y(),
                                         MyPopAreaCodePage::heightFor(int(countries.size())), 0, 26,
                                         MyPopAreaCodePage::kWidth);
}

void ModifyPhonePage::modifyMobile()
{
    const QString code = m_code->text();
    const QString mobile = m_phone->text();
    if (code.isEmpty()) {
        toast(tr_("请输入验证码"));
        return;
    }
    if (mobile.isEmpty()) {
        toast(tr_("请输入新手机号"));
        return;
    }
    // Captured now, so choosing another country while the request runs changes neither what is
    // sent nor what is stored.
    const QString mobileType = m_areaCode;
    QPointer<ModifyPhonePage> self(this);
    submit([self, code, mobile, mobileType](std::function<void()> done) {
        SettingApi::modifyMobile(ReqModifyMobile { mobile, mobileType, code },
                                 [self, mobile, mobileType, done](const ChangeOutcome &outcome) {
                                     // On true nothing below runs, so this handler leaves the
                                     // session user and the database record as they were.
                                     if (endUnsettled(outcome, self, done))
                                         return;
                                     toast(tr_("手机号修改成功"));
                                     std::optional<DBUser> &user = sessionUser();
                                     if (user) {
                                         user->mobile = mobile;
                                         user->mobileNo = maskPhone(mobile);
                                         user->mobileType = mobileType;
                                         DBManager::getInstance()->saveUserByDBUser(
                                             *user); // not waited for
                                     }
                                     settingEventBus().fire(RefreshBasicInfo {});
                                     done();
                                     if (self)
                                         self->finish();
                                 });
    });
}

// The chosen area code and country are kept; only the two typed texts go.
void ModifyPhonePage::clearData()
{
    m_code->clear();
    m_phone->clear();
}

void ModifyPhonePage::fireClearEvent() { settingEventBus().fire(RefreshModifyPhone {}); }

// The defaults give "(+86) " followed by the translation of "中国".
void ModifyPhonePage::showArea()
{
    const QString country = m_countryChosen ? m_countryKey : tr_(m_countryKey);
    m_areaBox->setText(QStringLiteral("(+") + m_areaCode + QStringLiteral(") ") + country);
}

// The text is set again here because the default country name is translated at display time. The
// right padding of 28 clears the arrow, 16 wide with a margin of 6, 22 together.
void ModifyPhonePage::applyTheme()
{
    ModifyContactPage::applyTheme();
    const QxColorConfig colors;
    m_areaBox->setStyleSheet(
        QStringLiteral(
            "QPushButton{text-align:left;background:transparent;color:%1;"
            "border:1px solid %2;border-radius:2px;padding:0 28px 0 6px;font-size:13px;}")
            .arg(colors.color33.name(), colors.color45.name()));
    showArea();
}
