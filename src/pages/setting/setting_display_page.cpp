/*
 * Builds the display tab from two slots, one for the language row and one for the theme row. Each
 * slot shows a busy bar until its stored value has been read. The answers come back through
 * zero-delay timers, go into the controller's state and raise a flag for that slot. The rows are
 * then built from the state, never from the read directly. Taps on a row go to the controller, and
 * the callback bound to it draws both rows again.
 */
#include "pages/setting/setting_display_page.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "pages/setting/select_language_page.h"
#include "pages/setting/setting_headline_logic.h"
#include "pages/setting/setting_section_title.h"
#include "pages/setting/theme_set_page.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/translation/translate.h"
#include "widgets/widget_refresh.h"

namespace {
// Adds a nested layout that keeps a place in the column, so its content can be swapped without
// disturbing the order of the widgets around it.
QVBoxLayout *slotLayout(QVBoxLayout *column)
{
    auto *slot = new QVBoxLayout;
    slot->setContentsMargins(0, 0, 0, 0);
    slot->setSpacing(0);
    column->addLayout(slot);
    return slot;
}
} // namespace

SettingDisplayPage::SettingDisplayPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SettingDisplayPage"));
    // This may return the controller of an earlier drawing of the tab instead of the one passed
    // in; the reads below then overwrite its indexes.
    m_logic = SettingHeadlineLogic::registerTab(this, std::make_unique<SettingDisplayLogic>());
    setFixedHeight(kHeight);
    setAutoFillBackground(true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 15, 0, 0);
    column->setSpacing(0);
    column->addWidget(new SettingSectionTitle("系统显示语言", this));
    column->addSpacing(10);
    m_languageSlot = slotLayout(column);
    column->addSpacing(50);
    column->addWidget(new SettingSectionTitle("皮肤设置", this));
    column->addSpacing(10);
    m_themeSlot = slotLayout(column);
    column->addSpacing(40);
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("restartHint"));
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->setWordWrap(true);
    m_hint->setContentsMargins(20, 0, 20, 0);
    QFont font = m_hint->font();
    font.setPixelSize(14);
    m_hint->setFont(font);
    column->addWidget(m_hint);
    column->addStretch(1);

    // The bars must go in before the reads answer: fill() empties the slot first, so a later bar
    // would wipe out a finished row.
    fill(m_languageSlot, waiting(QStringLiteral("languageProgress")));
    fill(m_themeSlot, waiting(QStringLiteral("themeProgress")));

    WidgetRefresh::attach(this, [this] {
        const QxColorConfig colors;
        QPalette p = palette();
        p.setColor(QPalette::Window, colors.color01);
        p.setColor(QPalette::WindowText, colors.color02);
        setPalette(p);
        m_hint->setText(tr_("提示：切换模式后，请重启应用获得更好体验。"));
    });

    checkLanguage([this](const Read &read) {
        if (!read.value) {
            fill(m_languageSlot, failure(QStringLiteral("languageError"), read.error));
            return;
        }
        if (!m_logic)
            return;
        m_logic->state().languageIndex = *read.value;
        // The flag has to be up before showLanguage(), which returns early without it. Until then
        // the state's default 0 would pass for a stored choice.
        m_languageRead = true;
        showLanguage();
    });
    checkTheme([this](const Read &read) {
        if (!read.value) {
            fill(m_themeSlot, failure(QStringLiteral("themeError"), read.error));
            return;
        }
        if (!m_logic)
            return;
        m_logic->state().themeIndex = *read.value;
        m_themeRead = true;
        showTheme();
    });
    // A slot whose read is pending or failed keeps its bar or error here, because its flag is
    // still down.
    m_logic->bind(QString(), this, [this] {
        showLanguage();
        showTheme();
    });
}

void SettingDisplayPage::checkLanguage(std::function<void(const Read &)> done)
{
    QTimer::singleShot(0, this, [done] {
        const QVariant stored = SharedPrefs::get(QStringLiteral("language"), 0);
        bool ok = false;
        // A stored "1" gives 1, while "abc" fails and is quoted in the error, cut to 40
        // characters. The range is not checked, so 7 passes as a value.
        const int value = stored.toInt(&ok);
        if (ok)
            done({ value, QString() });
        else
            done({ std::nullopt,
                   QStringLiteral("\"language\" is not a number: ") + stored.toString().left(40) });
    });
}

void SettingDisplayPage::checkTheme(std::function<void(const Read &)> done)
{
    // Whatever is not 1 becomes 0, so a stored 2 gives 0 and this read never answers with an
    // error.
    QTimer::singleShot(0, this, [done] { done({ SPUtil::instance().get() == 1 ? 1 : 0, {} }); });
}

void SettingDisplayPage::showLanguage()
{
    if (!m_languageRead || !m_logic)
        return;
    SettingDisplayLogic *logic = m_logic;
    // The row takes its selection at construction, so a change means a new row. It has no parent
    // until fill() gives it one.
    m_languageRow = new SelectLanguagePage(logic->state().languageIndex,
                                           [logic](int index) { logic->getLanguageButton(index); });
    fill(m_languageSlot, m_languageRow);
}

void SettingDisplayPage::showTheme()
{
    if (!m_themeRead || !m_logic)
        return;
    SettingDisplayLogic *logic = m_logic;
    m_themeRow = new ThemeSetPage(logic->state().themeIndex,
                                  [logic](int index) { logic->getThemeSet(index); });
    fill(m_themeSlot, m_themeRow);
}

void SettingDisplayPage::fill(QVBoxLayout *slot, QWidget *content)
{
    while (QLayoutItem *old = slot->takeAt(0)) {
        if (QWidget *w = old->widget()) {
            // The old row may be the one whose tap runs this redraw.
            w->hide();
            w->deleteLater();
        }
        // Deleting the layout item leaves its widget alive, which is why the widget gets its own
        // deleteLater() above.
        delete old;
    }
    if (content) {
        content->setParent(this);
        slot->addWidget(content);
        // Giving a widget a new parent hides it, so a row put into a visible page needs this call.
        content->show();
    }
}

QWidget *SettingDisplayPage::waiting(const QString &name)
{
    auto *box = new QWidget(this);
    box->setFixedHeight(30);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(60, 0, 0, 0);
    auto *progress = new QProgressBar(box);
    progress->setObjectName(name);
    // Equal bounds of 0 turn the bar into a busy indicator without a percentage.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedSize(16, 16);
    row->addWidget(progress);
    row->addStretch(1);
    return box;
}

QWidget *SettingDisplayPage::failure(const QString &name, const QString &error)
{
    auto *label = new QLabel(QStringLiteral("Error: ") + error, this);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setContentsMargins(60, 0, 0, 0);
    label->setFixedHeight(30);
    return label;
}
