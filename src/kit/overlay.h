#pragma once
// Layers drawn over every screen inside the one top-level window, bottom to top:
// dialog panels (each on its own mask), the single anchored pop-up, the modal loading
// indicator and toasts. Dialogs never run nested event loops.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QLabel;

namespace kit {

class Overlay : public QObject
{
    Q_OBJECT
public:
    explicit Overlay(QWidget *window);
    ~Overlay() override;

    // The overlay of the running window, or null.
    static Overlay *instance();
    QWidget *window() const { return m_window; }

    struct DialogOptions
    {
        bool dismissOnTapOutside = true; // a press on the mask closes the dialog
        QColor maskColor = QColor(0, 0, 0, 110);
        // A confirmation of money or orders: no press that began before it showed, or in
        // its first moment, reaches its buttons (ConfirmGuard).
        bool confirmation = false;
        // The form's submit, or the one button of a confirmation. Every dialog takes Esc: it
        // presses the dialog's close icon (markCloseIcon), or without one it closes a dialog
        // that a tap outside or a confirm button may close; a dialog without any of these (a
        // forced update) stays. Enter (Return or the keypad's) presses `confirmButton` while it
        // is enabled, or the dialog's button that has the keyboard focus; without a
        // `confirmButton` Enter presses nothing. While a pop-up is open Esc closes the pop-up
        // only; under the loading indicator neither key does anything, as no click would.
        // A confirmation opens with the keyboard focus on `confirmButton` and keeps it while it
        // is the top dialog. Keys pass the confirmation guard first; Enter and Esc act only on a
        // press of their own (a held key's repeats press nothing, HeldKeys) made after the
        // dialog's first moment (ConfirmGuard::quietMs), so a held Esc closes one dialog. When
        // a dialog closes the keyboard goes back into the dialog beneath (where it was before,
        // else where it last was in that dialog), or where it was before with none left.
        QAbstractButton *confirmButton = nullptr;
    };

    // Shows `panel` centred on a mask of its own, above every open dialog. The overlay owns
    // the panel from now on; closing deletes it (and with it any controller it registered).
    void showDialog(QWidget *panel, DialogOptions options);
    void showDialog(QWidget *panel) { showDialog(panel, DialogOptions()); }
    bool closeDialog(QWidget *panel);
    // Shows `panel` through the running window's overlay; with no overlay (a test or a screen
    // shown on its own) it becomes a top-level widget of its own.
    static void present(QWidget *panel, DialogOptions options);
    // Closes `panel`, whether the overlay shows it or it stands on its own.
    static void dismiss(QWidget *panel);
    // Enter and Esc on `panel` as DialogOptions::confirmButton describes (present() and
    // showDialog() call it; a dialog shown on its own may too). `dismissible`: Esc closes a
    // dialog without a close icon.
    static void attachKeys(QWidget *panel, QAbstractButton *confirmButton, bool focusConfirm,
                           bool dismissible = true);
    // Marks `button` as its dialog's close icon: Esc presses it, so the key does exactly what
    // the icon does.
    static void markCloseIcon(QAbstractButton *button);
    // Closes the topmost dialog; the loading indicator is never touched.
    bool closeTop();
    void closeAll();
    int dialogCount() const;
    QWidget *topDialog() const;

    // Shows `content` next to `anchor` (below it, left edges aligned, kept inside the window).
    // Replaces any pop-up already shown. A press outside the content closes it.
    void showPopup(QWidget *content, QWidget *anchor, QPoint offset = QPoint(0, 0));
    // Shows `content` at a window position.
    void showPopupAt(QWidget *content, QPoint windowPos);
    bool closePopup();
    QWidget *popup() const;

    void showLoading();
    void dismissLoading();
    bool isLoading() const;

    // A toast sizes to its text: one line up to toastMaxWidth(), wrapped at that width past it.
    void toast(const QString &text, int ms = 2000);
    // 420, or the window's width less 40 when the window is narrower.
    int toastMaxWidth() const;
    QString lastToast() const { return m_lastToast; }
    int visibleToastCount() const;

signals:
    void dialogClosed(QWidget *panel);
    void popupClosed();
    void toastShown(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Dialog
    {
        QPointer<QWidget> mask;
        QPointer<QWidget> panel;
        bool dismissOnTapOutside = true;
        // Where the keyboard focus was before a dialog with keys took it.
        QPointer<QWidget> returnFocus;
        // The last widget inside the panel that had the keyboard focus.
        QPointer<QWidget> lastFocus;
    };
    // After a dialog closed: the keyboard goes back into the dialog now on top (to `preferred`
    // when it lies there, else to where it last was in that dialog, else to its panel), or,
    // with no dialog left, to `preferred` when the closed dialog held the focus.
    void restoreFocus(QWidget *preferred, bool closedHeldFocus);
    void noteFocus(QWidget *now);
    void keepFocusInTop();
    void layout();
    void restack();
    void placePanel(QWidget *mask, QWidget *panel);
    void placePopup();
    void removeDialogAt(int index);

    QPointer<QWidget> m_window;
    QList<Dialog> m_dialogs;
    QPointer<QWidget> m_popupCatcher;
    QPointer<QWidget> m_popup;
    QPointer<QWidget> m_popupAnchor;
    QPoint m_popupOffset;
    QPoint m_popupPos;
    bool m_popupAtPos = false;
    QWidget *m_loading = nullptr;
    QList<QPointer<QLabel>> m_toasts;
    QString m_lastToast;
};

// Shows `text` as a toast in the running window's overlay; does nothing without one.
void toast(const QString &text);

} // namespace kit
