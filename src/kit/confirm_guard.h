#pragma once
// Keeps a confirmation from being passed unseen: a mouse or key press that began before the
// panel was shown, or within its first moment, does not reach the panel's buttons (nor does
// the release that ends such a press). So a double click on a form whose confirmation opens
// over the pressed button, or a held Enter, cannot confirm figures that were never seen.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSet>

class QWidget;

namespace kit {

class ConfirmGuard : public QObject
{
    Q_OBJECT
public:
    // Guards `panel` from now on, for as long as it lives.
    static void attach(QWidget *panel);

    // The first moment after showing in which every press is dropped (500 ms unless set;
    // tests shorten it).
    static int quietMs();
    static void setQuietMs(int ms);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ConfirmGuard(QWidget *panel);
    bool inside(QObject *watched) const;

    QPointer<QWidget> m_panel;
    QElapsedTimer m_shown;
    // Presses that began on the panel after its first moment: only their releases count.
    QSet<int> m_buttons;
    QSet<int> m_keys;
};

} // namespace kit
