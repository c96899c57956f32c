#pragma once
// The display tab of the settings dialog: the language and the theme, each read from the
// stored choice before its radio row is shown, and the hint to restart after a switch.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "pages/setting/setting_display_logic.h"

class QLabel;
class QVBoxLayout;
class SelectLanguagePage;
class ThemeSetPage;

class SettingDisplayPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 346;

    // A value read from the preferences, or why it could not be read.
    struct Read
    {
        std::optional<int> value;
        QString error;
    };

    explicit SettingDisplayPage(QWidget *parent = nullptr);

    SettingDisplayLogic *logic() const { return m_logic; }

    // The stored "language" (0 when absent), answered on the event loop.
    void checkLanguage(std::function<void(const Read &)> done);
    // 1 when the stored "topicColor" is 1, else 0, answered on the event loop.
    void checkTheme(std::function<void(const Read &)> done);

    // The radio rows once their values are read (null while waiting or after an error).
    SelectLanguagePage *languageRow() const { return m_languageRow; }
    ThemeSetPage *themeRow() const { return m_themeRow; }

private:
    void showLanguage();
    void showTheme();
    // Replaces what `slot` shows by `content`.
    void fill(QVBoxLayout *slot, QWidget *content);
    QWidget *waiting(const QString &name);
    QWidget *failure(const QString &name, const QString &error);

    QPointer<SettingDisplayLogic> m_logic;
    QVBoxLayout *m_languageSlot = nullptr;
    QVBoxLayout *m_themeSlot = nullptr;
    SelectLanguagePage *m_languageRow = nullptr;
    ThemeSetPage *m_themeRow = nullptr;
    bool m_languageRead = false;
    bool m_themeRead = false;
    QLabel *m_hint = nullptr;
};
