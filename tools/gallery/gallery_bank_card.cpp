// The bank-card tab with 0, 1 and 2 cards and for an institution without card changes (role 1),
// and the card views: a named bank's card, an other-bank card and an institution's account.
#include "dialog/mine/bank_card/card_check_organ_page.h"
#include "dialog/mine/bank_card/card_check_pop_page.h"
#include "gallery.h"
#include "kit/registry.h"
#include "pages/mine/bank_card/my_bank_card_page.h"

namespace {

// The tab's controller without its loads: the gallery fills the state.
struct QuietCards : MyBankCardLogic
{
    // Left empty so that registering the controller starts no load of its own; renderBankCards
    // writes the state by hand.
    void onInit() override { }
};

// The order matters, because renderBankCards takes cards[0] for the named-bank view and cards[1]
// for the other-bank view. cardNo holds the masked number and cardNoEdit a separate unmasked one,
// which the views use.
QList<BankCardListModel> demoCards()
{
    BankCardListModel first;
    first.cardNo = QStringLiteral("6222 **** **** 1234");
    first.cardNoEdit = QStringLiteral("6222021234561234");
    first.bankName = QStringLiteral("招商银行");
    first.bankCode = QStringLiteral("CMB");
    first.branchName = QStringLiteral("深圳科技园支行");
    BankCardListModel second;
    second.cardNo = QStringLiteral("**** 5678");
    second.cardNoEdit = QStringLiteral("HK005678");
    second.bankName = QStringLiteral("其他银行");
    second.bankCode = QStringLiteral("QTYH");
    // The other bank's name, address, code and remark share this one field as text with line
    // breaks; the view later receives it whole in kfBankName.
    second.branchName
        = QStringLiteral("香港其他银行\n皇后大道中1号\nSWIFT: OTHRHKHH\n账户备注：港币往来");
    return { first, second };
}

} // namespace

// Works through each theme and locale, first the four card lists and then the three card views.
// Theme and locale are set before any widget is built, and both go into the file names, so no
// sheet overwrites another.
void gallery::renderBankCards(const QString &folder)
{
    const QList<BankCardListModel> cards = demoCards();
    const struct
    {
        int count;
        int role;
        // role goes into organUserType and name into the file name. The last entry repeats the
        // two-card list with role 1, so it differs from the third only in the role.
        const char *name;
    } lists[] = { { 0, 0, "0" }, { 1, 0, "1" }, { 2, 0, "2" }, { 2, 1, "role1" } };
    for (const auto &[topic, theme] : themes) {
        useTheme(topic);
        for (const QString &locale : locales) {
            useLocale(locale);
            const QString tag = QStringLiteral("%1_%2").arg(theme, locale);
            for (const auto &l : lists) {
                // Registered under the base type, the same type that remove names below. The
                // registry takes ownership, so logic is a borrowed pointer that must not be used
                // after the removal.
                auto *logic = kit::Registry::instance().put<MyBankCardLogic>(
                    std::make_unique<QuietCards>());
                MyBankCardState &s = logic->state();
                s.cardList = cards.mid(0, l.count);
                // Two cards select the second one, index 1; a single card or none gives index 0.
                // With count 0 the list is empty, and the check below keeps at(0) from reading
                // past its end.
                s.selectIndex = l.count > 1 ? 1 : 0;
                if (!s.cardList.isEmpty())
                    s.selectCard = s.cardList.at(s.selectIndex);
                s.organUserType = l.role;
                s.isOpen = true;
                {
                    // The inner scope destroys the page before its controller is removed from the
                    // registry.
                    MyBankCardPage page;
                    page.resize(1280, 300);
                    page.show();
                    logic->update();
                    settle();
                    logic->flushUpdates();
                    settle();
                    saveSheet({ &page },
                              folder
                                  + QStringLiteral("/bank_card_list_%1_%2.png")
                                        .arg(QLatin1String(l.name), tag));
                }
                // The next pass creates a new controller, so the cards and the selection of this
                // list do not carry over.
                kit::Registry::instance().remove<MyBankCardLogic>();
                settle();
            }

            CardCheckPopState named;
            named.realName = QStringLiteral("陈大文");
            named.cardNumber = cards[0].cardNoEdit;
            named.bankName = cards[0].bankName;
            named.kfBankName = cards[0].branchName;
            named.country = QStringLiteral("中国大陆");
            named.province = QStringLiteral("广东省");
            named.city = QStringLiteral("深圳市");
            // Starts as a copy, so the holder's name, country, province and city stay the same and
            // only the bank fields and the flag change.
            CardCheckPopState other = named;
            other.isOtherBank = true;
            other.cardNumber = cards[1].cardNoEdit;
            other.bankName = cards[1].bankName;
            other.kfBankName = cards[1].branchName;
            // An institution's account goes to its view as the card model itself, not as a
            // CardCheckPopState.
            BankCardListModel organ;
            organ.bankAccount = QStringLiteral("示范机构有限公司");
            organ.cardNoEdit = QStringLiteral("012-888-9012");
            organ.bankName = QStringLiteral("示范银行");
            organ.swiftCode = QStringLiteral("DEMOHKHH");
            organ.pathCode = QStringLiteral("012");
            organ.bankAddress = QStringLiteral("香港中环示范大厦18楼");
            {
                // Built without a parent, so nothing else deletes it; it is deleted by hand once
                // its sheet is saved. The institution's view below lives on the stack instead.
                auto *namedView = new CardCheckPopPage(named, nullptr);
                namedView->show();
                settle();
                saveSheet({ namedView },
                          folder + QStringLiteral("/bank_card_view_%1.png").arg(tag));
                delete namedView;
                settle();
                auto *otherView = new CardCheckPopPage(other, nullptr);
                otherView->show();
                settle();
                saveSheet({ otherView },
                          folder + QStringLiteral("/bank_card_view_other_%1.png").arg(tag));
                delete otherView;
                settle();
                CardCheckOrganPage organView(organ);
                organView.show();
                settle();
                saveSheet({ &organView },
                          folder + QStringLiteral("/bank_card_view_organ_%1.png").arg(tag));
            }
        }
    }
    settle();
}
