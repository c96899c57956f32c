#pragma once
// The instrument field of an order form: a text field whose suggestion card (a panel inside
// the window) lists the instruments found by code, name or pinyin key. The form keeps the
// text, the focus and the last result list; this view only reports.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

struct StockInfo;
class QLabel;
class QLineEdit;
class QListView;
namespace kit {
class TextController;
}

struct SearchCodePopViewArgs
{
    std::function<void(const std::shared_ptr<StockInfo> &)> selectBlock;
    QString code; // code of the instrument the form holds
    kit::TextController *stockCodeVC = nullptr;
    std::function<void(const QList<std::shared_ptr<StockInfo>> &)> searchBlock;
    bool isSelectStock = false; // the field holds the chosen instrument's name
    std::function<void()> changeBlock;
    int leftMargin = 0;
    QString leftString; // empty: the translated "名称/代码"
    int leftWidth = 70; // the label's column; the field starts right after it
    int fieldWidth = 200;
};

class SearchCodePopView : public QWidget
{
    Q_OBJECT
public:
    using Args = SearchCodePopViewArgs;
    static constexpr int kCaptionPixels = 14; // the label's text size

    explicit SearchCodePopView(Args args, QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }
    // The code shown inside the field's right end, or null while it is hidden.
    QLabel *codeLabel() const;
    // The suggestion card shown now, or null.
    QWidget *suggestionPanel() const;
    // The rows the card lists now.
    QList<std::shared_ptr<StockInfo>> rows() const { return m_rows; }
    // Shows `code` inside the field's right end while `isSelectStock` (a redraw of the form).
    void setCode(const QString &code, bool isSelectStock);
    // Chooses a suggestion as a click would.
    void chooseSuggestion(int row);

private:
    void search(const QString &text);
    void restyle();

    Args m_args;
    QLabel *m_label = nullptr;
    QLineEdit *m_field = nullptr;
    QLabel *m_code = nullptr;
    QList<std::shared_ptr<StockInfo>> m_rows;
    QPointer<QWidget> m_panel;
};
