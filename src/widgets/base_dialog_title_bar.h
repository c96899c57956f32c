#pragma once
// The header strip of dialogs: the small logo, the title and a close icon.

#include <QWidget>
#include <functional>

class QLabel;
class CrossButton;
class QxColorConfig;

class BaseDialogTitleBar : public QWidget
{
    Q_OBJECT
public:
    BaseDialogTitleBar(const QString &title, std::function<void()> onClose,
                       QWidget *parent = nullptr);

    QString title() const;
    void setTitle(const QString &title);

protected:
    // Header strips that differ only in the title's palette slot.
    using TitleColor = QColor (*)(const QxColorConfig &);
    BaseDialogTitleBar(const QString &title, std::function<void()> onClose, TitleColor titleColor,
                       QWidget *parent);
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTheme();

    std::function<void()> m_onClose;
    TitleColor m_titleColor;
    QLabel *m_logo = nullptr;
    QLabel *m_title = nullptr;
    CrossButton *m_close = nullptr;
    QColor m_background;
};
