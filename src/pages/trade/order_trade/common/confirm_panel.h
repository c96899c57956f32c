#pragma once
// Frame of the order confirmations and warnings: a fixed-width panel under a dialog header,
// rows of translated labels with their values, and the buttons. Shown inside the window on
// a mask that a tap outside does not close; rebuilt in the new theme and language.

#include <QColor>
#include <QList>
#include <QWidget>
#include <functional>

class BaseDialogTitleBar;
class LineLimitedLabel;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class RaisedButton;

class ConfirmPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 400;

    // Shows `panel` over the window (the overlay owns it); a tap outside leaves it open.
    static void present(ConfirmPanel *panel);
    // Closes the panel.
    void dismiss();

protected:
    enum class Header { Dialog, Alert };
    ConfirmPanel(const char *titleKey, Header header, QWidget *parent);

    QVBoxLayout *body() const { return m_body; }
    // A row to fill with addLabel/addValue.
    QHBoxLayout *addRow();
    // A translated label: the key's text followed by `suffix`.
    QLabel *addLabel(QHBoxLayout *row, const char *key, const QString &suffix = QString());
    // A value shown as given, in `color` or the theme's title colour.
    QLabel *addValue(QHBoxLayout *row, const QString &text, const QString &name,
                     const QColor &color = QColor());
    // A value wrapped to at most three lines.
    LineLimitedLabel *addWrappedValue(QHBoxLayout *row, const QString &text, const QString &name);
    RaisedButton *addButton(QHBoxLayout *row, const char *key, const QString &name, bool primary,
                            std::function<void()> onClick);

    // Fixes the panel's height to what its rows need at its width (call after the rows).
    void finish();

    void paintEvent(QPaintEvent *event) override;

private:
    void applyTheme();

    struct Label
    {
        QLabel *label;
        const char *key;
        QString suffix;
    };
    struct Value
    {
        QWidget *widget;
        QColor fixed;
    };
    const char *m_titleKey;
    BaseDialogTitleBar *m_header = nullptr;
    QVBoxLayout *m_body = nullptr;
    QList<Label> m_labels;
    QList<Value> m_values;
    QList<QPair<RaisedButton *, bool>> m_buttons;
    QColor m_background;
};
