#pragma once
// The search bar of both option tabs: contract number, name or code, one filter of the tab's
// own (a caption and its control), "查询" and "重置". Its widgets are named after the tab
// ("option" + "ContractNo", "CodeOrName", "Query", "Reset").

#include <QList>
#include <QWidget>
#include <functional>

class OptionSearchField;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace kit {
class TextController;
}

class OptionSearchBar : public QWidget
{
    Q_OBJECT
public:
    struct Args
    {
        const char *namePrefix; // "option", "optionHistory"
        kit::TextController *contractNo;
        kit::TextController *codeOrName;
        const char *filterCaption; // translation key of the filter's caption
        QWidget *filter; // the filter's control, placed after its caption
        std::function<void()> onQuery;
        std::function<void()> onReset;
    };

    OptionSearchBar(const Args &args, QWidget *parent = nullptr);

    OptionSearchField *contractField() const { return m_contract; }
    OptionSearchField *codeField() const { return m_code; }
    QPushButton *queryButton() const { return m_query; }
    QPushButton *resetButton() const { return m_reset; }

    // True while the filter and the buttons stand on a second row.
    bool twoRows() const { return m_twoRows; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static constexpr int kItemGap = 16;
    static constexpr int kRowGap = 6;

    void applyTheme();
    QList<QWidget *> items() const;
    // The width the bar needs to hold everything on one row.
    int oneRowWidth() const;
    void arrange();

    const char *m_filterCaption;
    OptionSearchField *m_contract = nullptr;
    OptionSearchField *m_code = nullptr;
    QLabel *m_filterLabel = nullptr;
    QPushButton *m_query = nullptr;
    QPushButton *m_reset = nullptr;
    QWidget *m_filter = nullptr;
    QHBoxLayout *m_top = nullptr;
    QHBoxLayout *m_bottom = nullptr;
    bool m_twoRows = false;
};
