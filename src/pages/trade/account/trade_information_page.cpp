/*
 * Composes the account line of the strip: a text and, unless login type is 2, a note on why no
 * account is logged in. Everything is read from the session state in the constructor and nothing
 * is updated afterwards, so the owner builds a new line when the account changes.
 */
#include "pages/trade/account/trade_information_page.h"

#include <QHBoxLayout>
#include <QLabel>

#include "pages/main/main_state.h"
#include "pages/trade/trade_new/manager/trade_color_tool.h"
#include "utils/translation/translate.h"

TradeInformationPage::TradeInformationPage(int loginType, const MainState *mainState,
                                           QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TradeInformationPage"));
    setFixedHeight(30);
    // Copies the account, so the state pointer isn't needed after construction; without a state it
    // counts as no account.
    const std::optional<DBUserTradeAccount> account
        = mainState ? mainState->tradeAccount : std::nullopt;
    QString text;
    QString note;
    switch (loginType) {
    // Shows the account number, or "--" when either the account or its number is absent.
    case 2:
        text = tr_("证券账号") + QLatin1Char(' ')
            + (account && account->accountNo ? *account->accountNo : QStringLiteral("--"));
        break;
    // Shows the user id instead: id 42 gives "证券 42", an account without an id gives 0, and no
    // account gives "--".
    case 1:
        // The same texts in every language.
        text = QStringLiteral("证券 ")
            + (account ? QString::number(account->userId.value_or(0)) : QStringLiteral("--"));
        note = QStringLiteral("(未登录)");
        break;
    default:
        text = QStringLiteral("证券");
        note = QStringLiteral("(未开户)");
        break;
    }
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(2);
    const TradeColorTool colors;
    m_text = new QLabel(text, this);
    m_text->setObjectName(QStringLiteral("text"));
    // Plain text keeps Qt from reading markup into an account number.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setStyleSheet(
        QStringLiteral("color:%1;font-size:13px;").arg(colors.titleColor().name(QColor::HexArgb)));
    m_note = new QLabel(note, this);
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setTextFormat(Qt::PlainText);
    m_note->setStyleSheet(QStringLiteral("color:%1;font-size:13px;")
                              .arg(colors.hitStringColor().name(QColor::HexArgb)));
    // For login type 2 the note is empty, and hiding it also takes it out of the row's layout.
    m_note->setVisible(!note.isEmpty());
    row->addWidget(m_text);
    row->addWidget(m_note);
    row->addStretch(1);
}

QString TradeInformationPage::text() const { return m_text->text(); }

QString TradeInformationPage::note() const { return m_note->text(); }
