// The bank-card forms: the personal form (add, modify of a normal and of an other bank) with
// its pickers and the details help, the institution form (add and modify), and the two code
// dialogs, one of them counting down.
#include <memory>

#include "dialog/mine/bank_card/email_vef_page.h"
#include "dialog/mine/bank_card/my_card_organ_pop_page.h"
#include "dialog/mine/bank_card/my_card_pop_page.h"
#include "dialog/mine/bank_card/my_email_code_page.h"
#include "dialog/mine/bank_card/my_other_detail_pop_page.h"
#include "dialog/mine/bank_card/my_pop_card_list_page.h"
#include "dialog/mine/bank_card/my_pop_city_page.h"
#include "gallery.h"
#include "kit/registry.h"
#include "pages/mine/bank_card/my_bank_card_logic.h"
#include "pages/splash/splash_logic.h"

namespace {

// Takes the place of SplashLogic in the registry. With onInit empty, the bank and country lists
// come from putContext alone.
struct QuietSplash : SplashLogic
{
    void onInit() override { }
};

// Registers the two controllers whose state the forms are shown with. cardIndex must be 0 for the
// normal bank, 1 for the other bank or 2 for the institution. Call it before building a form, and
// end the context with clearContext.
void putContext(bool isModify, int cardIndex)
{
    auto *splash = kit::Registry::instance().put<SplashLogic>(std::make_unique<QuietSplash>());
    LoadInitConfig config;
    const std::pair<const char *, const char *> banks[] = {
        { "中国银行（香港）", "012" }, { "香港上海滙豐銀行", "004" }, { "招商银行", "CMB" },
        { "示范银行", "SFYH" }, { "其他银行", "QTYH" },
    };
    qint64 id = 1;
    // The fields of a braced list are evaluated in order, so id is read first and raised only by
    // sort, and both get the same number. The third bank gets id 3 and sort 3, the id that the add
    // form passes to chooseBank.
    for (const auto &[name, code] : banks)
        config.bankTypeList << LoadBankType { .id = id, .name = name, .code = code, .sort = id++ };
    config.countryTypeList << LoadCountryType { .id = 86, .name = QStringLiteral("中国") }
                           << LoadCountryType { .id = 852, .name = QStringLiteral("中国香港") };
    splash->state().loadInitConfig = config;

    // Registered as the plain class, without a quiet subclass; its state is filled after put
    // returns.
    auto *list = kit::Registry::instance().put(std::make_unique<MyBankCardLogic>());
    MyBankCardState &s = list->state();
    BankCardListModel normal;
    normal.id = 101;
    normal.cardNoEdit = QStringLiteral("6222021234561234");
    normal.bankName = QStringLiteral("示范银行");
    normal.bankCode = QStringLiteral("SFYH");
    // The region is held as codes in text, not as names. 86 is the id of the first country above,
    // and 440000 and 440300 are the values the add form chooses as numbers.
    normal.country = QStringLiteral("86");
    normal.province = QStringLiteral("440000");
    normal.city = QStringLiteral("440300");
    normal.branchName = QStringLiteral("深圳分行");
    BankCardListModel other;
    other.id = 102;
    other.cardNoEdit = QStringLiteral("HK005678");
    other.bankName = QStringLiteral("其他银行");
    other.bankCode = QStringLiteral("QTYH");
    // The other bank's details are one comma-separated text with labels; swiftCode and the region
    // fields stay unset on this card.
    other.branchName = QStringLiteral("Beneficiary's Name: Li Ming, Beneficiary's Bank: Demo "
                                      "Bank, Swift Code: DEMOHKHH");
    BankCardListModel organ;
    organ.id = 150;
    organ.cardNoEdit = QStringLiteral("0128889012");
    organ.bankName = QStringLiteral("示范银行");
    organ.bankAccount = QStringLiteral("示范机构有限公司");
    organ.swiftCode = QStringLiteral("DEMOHKHH");
    organ.pathCode = QStringLiteral("012");
    organ.bankAddress = QStringLiteral("香港中环示范大厦");
    s.cardList = { normal, other, organ };
    s.isModify = isModify;
    // The card is selected even when isModify is false, so an add form also finds a selected card
    // in this state. at() needs an index within the three cards.
    s.selectCard = s.cardList.at(cardIndex);
    // Must agree with the position of the other bank in cardList; moving that card means changing
    // this test too.
    s.isOtherBank = cardIndex == 1;
    s.realName = QStringLiteral("李明");
    s.mail = QStringLiteral("liming@quorvex.test");
}

// Empties the whole registry, not just the two controllers from putContext, so pointers to
// registered controllers must not be used afterwards.
void clearContext()
{
    kit::Registry::instance().clear();
    gallery::settle();
}

} // namespace

// Each block makes one sheet on its own: it sets a context, builds the widgets, saves them and
// clears the context, so the blocks do not depend on each other's state.
void gallery::renderBankCardForms(const QString &folder)
{
    for (const auto &[topic, theme] : themes) {
        useTheme(topic);
        for (const QString &locale : locales) {
            useLocale(locale);
            const QString tag = theme + QLatin1Char('_') + locale;
            {
                // Add, with a region and branch chosen; then modify of a normal bank.
                putContext(false, 0);
                // Filled through the controller's own methods, in the order a client would go:
                // number, bank, country, province, city and branch.
                auto add = std::make_unique<MyCardPopPage>();
                MyCardPopLogic *logic = add->logic();
                logic->changeCardNumber(QStringLiteral("6222000011112222"));
                logic->chooseBank({ .id = 3, .name = QStringLiteral("招商银行"), .code = "CMB" });
                logic->chooseCountry({ .id = 86, .name = QStringLiteral("中国") });
                // The province brings its cities as children. The city chosen next, 440300, is the
                // second of them.
                logic->chooseProvince({ .label = QStringLiteral("广东省"),
                                        .value = 440000,
                                        .children = { { QStringLiteral("广州市"), 440100 },
                                                      { QStringLiteral("深圳市"), 440300 } } });
                logic->chooseCity({ QStringLiteral("深圳市"), 440300 });
                logic->changeBranchNameValue(QStringLiteral("福田支行"));
                settle();
                logic->flushUpdates();
                // Both forms share a sheet but need different contexts. The add form is filled and
                // flushed first, and its widget is kept while the context is replaced.
                clearContext();

                // Index 1 picks the other bank and so also sets isOtherBank.
                putContext(true, 1);
                auto other = std::make_unique<MyCardPopPage>();
                other->logic()->changeOtherInfoBorderColor(true);
                other->logic()->flushUpdates();
                settle();
                saveSheet({ add.get(), other.get() },
                          QStringLiteral("%1/bank_card_form_%2.png").arg(folder, tag));
                clearContext();
            }
            {
                putContext(false, 0);
                // Reads the five banks back from the splash controller that putContext has just
                // registered. loadInitConfig is dereferenced without a check, so it must be set by
                // then.
                auto banks = std::make_unique<MyPopCardListPage>(
                    kit::Registry::instance()
                        .find<SplashLogic>()
                        ->state()
                        .loadInitConfig->bankTypeList);
                banks->resize(220, 150);
                auto cities = std::make_unique<MyPopCityPage>(
                    QList<CityModel> { { QStringLiteral("广州市"), 440100 },
                                       { QStringLiteral("深圳市"), 440300 } });
                cities->resize(220, 60);
                auto help = std::make_unique<MyOtherDetailPopPage>();
                settle();
                saveSheet({ banks.get(), cities.get(), help.get() },
                          QStringLiteral("%1/bank_card_pickers_%2.png").arg(folder, tag));
                clearContext();
            }
            {
                // The institution's card is at index 2. The add form is built while isModify is
                // false, then the context is replaced with one where it is true for the modify
                // form.
                putContext(false, 2);
                auto add = std::make_unique<MyCardOrganPopPage>();
                add->adjustSize();
                clearContext();
                putContext(true, 2);
                auto modify = std::make_unique<MyCardOrganPopPage>();
                modify->adjustSize();
                settle();
                saveSheet({ add.get(), modify.get() },
                          QStringLiteral("%1/bank_card_organ_form_%2.png").arg(folder, tag));
                clearContext();
            }
            {
                putContext(true, 0);
                auto code = std::make_unique<MyEmailCodePage>(false, ReqAddBankCard(),
                                                              std::nullopt);
                MyEmailCodeState &c = code->logic()->state();
                c.email = QStringLiteral("liming@quorvex.test");
                c.showEmail = QStringLiteral("l*****g@quorvex.test");
                // The countdown is written by hand, so these three values have to agree: sending
                // is blocked, 42 seconds are left and the button text says 42S.
                c.isCanSend = false;
                c.countdownTime = 42;
                c.sendString = QStringLiteral("42S");
                c.codeController.setText(QStringLiteral("246810"));
                code->logic()->update();
                code->logic()->flushUpdates();
                auto vef = std::make_unique<EmailVefPage>();
                settle();
                saveSheet({ code.get(), vef.get() },
                          QStringLiteral("%1/bank_card_code_%2.png").arg(folder, tag));
                // Both dialogs are destroyed here because clearContext runs before the scope ends;
                // otherwise they would outlive the registered controllers.
                code.reset();
                vef.reset();
                clearContext();
            }
        }
    }
}
