#include "kit/overlay.h"

#include "kit/confirm_guard.h"
#include "kit/held_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace kit {

static Overlay *s_overlay = nullptr;
constexpr const char *kCloseIconProperty = "kitDialogCloseIcon";
constexpr int kToastMaxWidth = 420;
constexpr int kToastPaddingX = 16;
// Between a dialog and the toasts moved off its fields.
constexpr int kToastGap = 12;

namespace {

// A full-window layer that paints a translucent colour and reports presses on itself.
class Mask : public QWidget
{
public:
    Mask(QWidget *parent, QColor color, std::function<void()> onPress)
        : QWidget(parent)
        , m_color(color)
        , m_onPress(std::move(onPress))
    {
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_color.alpha() == 0)
            return;
        QPainter p(this);
        p.fillRect(rect(), m_color);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // Only presses on the mask itself, not on the panel it holds.
        if (childAt(event->position().toPoint()) == nullptr && m_onPress)
            QTimer::singleShot(0, this, m_onPress);
        event->accept();
    }

private:
    QColor m_color;
    std::function<void()> m_onPress;
};

class Spinner : public QWidget
{
public:
    explicit Spinner(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(56, 56);
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            m_angle = (m_angle + 30) % 360;
            QWidget::update();
        });
        timer->start(80);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0, 0, 0, 160));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(rect(), 8, 8);
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(m_angle);
        for (int i = 0; i < 12; ++i) {
            p.setBrush(QColor(255, 255, 255, 40 + i * 18));
            p.drawRoundedRect(QRectF(10, -2, 9, 4), 2, 2);
            p.rotate(30);
        }
    }

private:
    int m_angle = 0;
};

// Enter and Esc of one dialog. Sees a key once it reached the panel unhandled (a line edit
// passes Enter on after its own use of it), so the confirmation guard, which sees it first,
// has already dropped a key that began before the dialog showed.
class OverlayDialogKeys : public QObject
{
public:
    OverlayDialogKeys(QWidget *panel, QAbstractButton *confirm, bool keepFocus, bool dismissible)
        : QObject(panel)
        , m_panel(panel)
        , m_confirm(confirm)
        , m_dismissible(dismissible)
    {
        m_shown.start();
        panel->installEventFilter(this);
        // A confirmation keeps the keyboard while it is the top dialog: a screen below that
        // takes the focus afterwards (a form finishing its own Enter) would get the keys.
        if (keepFocus)
            connect(qApp, &QApplication::focusChanged, this,
                    [this](QWidget *, QWidget *now) { holdFocus(now); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_panel || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier))
            return false;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool escape = key->key() == Qt::Key_Escape;
        if (!escape && !(enter && m_confirm))
            return false;
        // A dialog on its way out (it or its mask hidden) takes no second key, and a held key
        // acts once, whatever the dialog does with its first press: its repeats (HeldKeys marks
        // those the platform did not) and a press in the dialog's first moment press nothing.
        QWidget *mask = m_panel->parentWidget();
        const bool closing = m_panel->isHidden() || (mask && mask->isHidden());
        if (key->isAutoRepeat() || closing || m_shown.elapsed() < ConfirmGuard::quietMs())
            return true;
        Overlay *overlay = Overlay::instance();
        // The loading layer takes every click while a request runs: no key passes it either.
        if (overlay && overlay->isLoading())
            return true;
        // An open pop-up (a picker of the form) catches the first click outside it.
        if (overlay && overlay->popup()) {
            if (escape)
                overlay->closePopup();
            return true;
        }
        if (escape) {
            if (QAbstractButton *close = closeIcon())
                close->click();
            else if (m_dismissible)
                Overlay::dismiss(m_panel);
            return true;
        }
        QAbstractButton *target = m_confirm;
        if (auto *focused = qobject_cast<QAbstractButton *>(m_panel->focusWidget()))
            target = focused;
        if (target && target->isEnabled() && target->isVisibleTo(m_panel))
            target->click();
        return true;
    }

private:
    // The dialog's own close icon while it can be pressed.
    QAbstractButton *closeIcon() const
    {
        const auto buttons = m_panel->findChildren<QAbstractButton *>();
        for (QAbstractButton *button : buttons) {
            if (button->property(kCloseIconProperty).toBool() && button->isEnabled()
                && button->isVisibleTo(m_panel))
                return button;
        }
        return nullptr;
    }

    void holdFocus(QWidget *now)
    {
        if (!m_panel || !now || now == m_panel || m_panel->isAncestorOf(now))
            return;
        QWidget *mask = m_panel->parentWidget();
        Overlay *overlay = Overlay::instance();
        if (!overlay || m_panel->isHidden() || (mask && mask->isHidden())
            || overlay->topDialog() != m_panel || overlay->popup())
            return;
        QWidget *target = m_confirm ? static_cast<QWidget *>(m_confirm.data()) : m_panel.data();
        target->setFocus(Qt::OtherFocusReason);
    }

    QPointer<QWidget> m_panel;
    QPointer<QAbstractButton> m_confirm;
    bool m_dismissible;
    QElapsedTimer m_shown;
};

} // namespace

Overlay::Overlay(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    s_overlay = this;
    window->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) {
                if (now)
                    noteFocus(now);
                else
                    QTimer::singleShot(0, this, [this] { keepFocusInTop(); });
            });
    // Repeats of a held key are told from new presses from the window's first key on.
    if (window->windowHandle())
        HeldKeys::of(window);
}

Overlay::~Overlay()
{
    if (s_overlay == this)
        s_overlay = nullptr;
}

Overlay *Overlay::instance() { return s_overlay; }

void Overlay::showDialog(QWidget *panel, DialogOptions options)
{
    if (!m_window || !panel)
        return;
    // The mask is the window's child and may outlive this overlay: its press reaches the
    // overlay only while the overlay lives.
    auto *mask = new Mask(m_window, options.maskColor,
                          [self = QPointer<Overlay>(this), p = QPointer<QWidget>(panel)] {
                              if (!self)
                                  return;
                              for (const Dialog &d : std::as_const(self->m_dialogs)) {
                                  if (d.panel == p && d.dismissOnTapOutside) {
                                      self->closeDialog(p);
                                      return;
                                  }
                              }
                          });
    Dialog dialog { mask, panel, options.dismissOnTapOutside, m_window->focusWidget(), {} };
    panel->setParent(mask);
    mask->setGeometry(m_window->rect());
    panel->adjustSize();
    placePanel(mask, panel);
    connect(panel, &QObject::destroyed, this, [this, mask = QPointer<QWidget>(mask)] {
        for (int i = 0; i < m_dialogs.size(); ++i) {
            if (m_dialogs[i].mask == mask) {
                removeDialogAt(i);
                return;
            }
        }
    });
    panel->installEventFilter(this);
    m_dialogs.append(dialog);
    mask->show();
    panel->show();
    restack();
    // The keyboard goes to the dialog, unless a part of it took it while showing (a form
    // that holds the focus from the moment it is shown).
    if (QWidget *focus = QApplication::focusWidget(); !focus || !panel->isAncestorOf(focus))
        panel->setFocus();
    if (options.confirmation)
        ConfirmGuard::attach(panel);
    attachKeys(panel, options.confirmButton, options.confirmation,
               options.dismissOnTapOutside || options.confirmButton);
}

void Overlay::attachKeys(QWidget *panel, QAbstractButton *confirmButton, bool focusConfirm,
                         bool dismissible)
{
    // Once per panel (the helper has no meta-object of its own to look it up by).
    if (!panel || panel->property("kitDialogKeys").toBool())
        return;
    panel->setProperty("kitDialogKeys", true);
    new OverlayDialogKeys(panel, confirmButton, focusConfirm, dismissible);
    if (focusConfirm && confirmButton)
        confirmButton->setFocus(Qt::OtherFocusReason);
}

void Overlay::markCloseIcon(QAbstractButton *button)
{
    if (button)
        button->setProperty(kCloseIconProperty, true);
}

void Overlay::removeDialogAt(int index)
{
    Dialog d = m_dialogs.takeAt(index);
    QWidget *focus = QApplication::focusWidget();
    const bool heldFocus = !focus || (d.mask && d.mask->isAncestorOf(focus));
    if (d.mask) {
        d.mask->hide();
        d.mask->deleteLater();
    }
    restoreFocus(d.returnFocus, heldFocus);
    emit dialogClosed(d.panel);
}

namespace {
bool canTakeFocus(const QWidget *w, const QWidget *within)
{
    return w && w->isVisible() && w->isEnabled() && (w == within || within->isAncestorOf(w));
}
} // namespace

void Overlay::restoreFocus(QWidget *preferred, bool closedHeldFocus)
{
    if (!m_window)
        return;
    QWidget *focus = QApplication::focusWidget();
    const Dialog *top = nullptr;
    for (auto it = m_dialogs.crbegin(); it != m_dialogs.crend() && !top; ++it) {
        if (it->panel && it->mask && !it->mask->isHidden())
            top = &*it;
    }
    if (!top) {
        // A screen that took the keyboard meanwhile keeps it.
        if (closedHeldFocus && canTakeFocus(preferred, m_window))
            preferred->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget *panel = top->panel;
    // Hiding the closed dialog moved the keyboard on along the focus chain, wherever that led;
    // a dialog that did not hold it leaves it alone while it stays in the top dialog.
    if (!closedHeldFocus && focus && (focus == panel || panel->isAncestorOf(focus)))
        return;
    // A part of the dialog first; the panel itself only when nothing in it had the keyboard.
    if (preferred != panel && canTakeFocus(preferred, panel))
        preferred->setFocus(Qt::OtherFocusReason);
    else if (canTakeFocus(top->lastFocus, panel))
        top->lastFocus->setFocus(Qt::OtherFocusReason);
    else
        panel->setFocus(Qt::OtherFocusReason);
}

void Overlay::noteFocus(QWidget *now)
{
    if (!m_window || !now || now->window() != m_window)
        return;
    for (Dialog &d : m_dialogs) {
        if (d.panel && d.panel != now && d.panel->isAncestorOf(now))
            d.lastFocus = now;
    }
    // Checked once the change settled (a widget being destroyed gives the keyboard away too).
    QTimer::singleShot(0, this, [this] { keepFocusInTop(); });
}

void Overlay::keepFocusInTop()
{
    if (!m_window || !m_window->isActiveWindow())
        return;
    const Dialog *top = nullptr;
    for (auto it = m_dialogs.crbegin(); it != m_dialogs.crend() && !top; ++it) {
        if (it->panel && it->mask && !it->mask->isHidden())
            top = &*it;
    }
    if (!top)
        return;
    QWidget *panel = top->panel;
    QWidget *focus = QApplication::focusWidget();
    if (focus
        && (focus->window() != m_window || focus == panel || panel->isAncestorOf(focus)
            || (m_popupCatcher && m_popupCatcher->isAncestorOf(focus))))
        return;
    // The dialogs are modal: a screen beneath (or a dialog below the top) that took the
    // keyboard, or a field of the dialog that let it go with nothing taking it, would leave
    // Esc, Enter and typing going nowhere the user sees. The top dialog takes it back.
    if (focus && canTakeFocus(top->lastFocus, panel))
        top->lastFocus->setFocus(Qt::OtherFocusReason);
    else
        panel->setFocus(Qt::OtherFocusReason);
}

bool Overlay::closeDialog(QWidget *panel)
{
    for (int i = 0; i < m_dialogs.size(); ++i) {
        if (m_dialogs[i].panel == panel) {
            removeDialogAt(i); // deleting the mask deletes the panel
            return true;
        }
    }
    return false;
}

void Overlay::present(QWidget *panel, DialogOptions options)
{
    if (!panel)
        return;
    if (Overlay *overlay = instance()) {
        overlay->showDialog(panel, options);
        return;
    }
    panel->show();
    if (options.confirmation)
        ConfirmGuard::attach(panel);
    attachKeys(panel, options.confirmButton, options.confirmation,
               options.dismissOnTapOutside || options.confirmButton);
}

void Overlay::dismiss(QWidget *panel)
{
    if (!panel)
        return;
    if (Overlay *overlay = instance(); overlay && overlay->closeDialog(panel))
        return;
    panel->hide();
    panel->deleteLater();
}

bool Overlay::closeTop()
{
    if (m_dialogs.isEmpty())
        return false;
    removeDialogAt(int(m_dialogs.size()) - 1);
    return true;
}

void Overlay::closeAll()
{
    closePopup();
    while (!m_dialogs.isEmpty())
        removeDialogAt(int(m_dialogs.size()) - 1);
}

int Overlay::dialogCount() const { return int(m_dialogs.size()); }

QWidget *Overlay::topDialog() const
{
    return m_dialogs.isEmpty() ? nullptr : m_dialogs.last().panel.data();
}

void Overlay::placePanel(QWidget *mask, QWidget *panel)
{
    const QSize size = panel->size();
    panel->move((mask->width() - size.width()) / 2, (mask->height() - size.height()) / 2);
}

void Overlay::showPopup(QWidget *content, QWidget *anchor, QPoint offset)
{
    closePopup();
    if (!m_window || !content)
        return;
    m_popupCatcher = new Mask(m_window, QColor(0, 0, 0, 0), [self = QPointer<Overlay>(this)] {
        if (self)
            self->closePopup();
    });
    m_popupCatcher->setGeometry(m_window->rect());
    content->setParent(m_popupCatcher);
    m_popup = content;
    m_popupAnchor = anchor;
    m_popupOffset = offset;
    m_popupAtPos = false;
    content->adjustSize();
    placePopup();
    m_popupCatcher->show();
    content->show();
    restack();
}

void Overlay::showPopupAt(QWidget *content, QPoint windowPos)
{
    showPopup(content, nullptr);
    m_popupAtPos = true;
    m_popupPos = windowPos;
    placePopup();
}

void Overlay::placePopup()
{
    if (!m_popup || !m_window)
        return;
    QPoint pos = m_popupPos;
    if (!m_popupAtPos && m_popupAnchor) {
        pos = m_popupAnchor->mapTo(m_window, QPoint(0, m_popupAnchor->height())) + m_popupOffset;
    }
    const QSize size = m_popup->size();
    pos.setX(qBound(0, pos.x(), qMax(0, m_window->width() - size.width())));
    pos.setY(qBound(0, pos.y(), qMax(0, m_window->height() - size.height())));
    m_popup->move(pos);
}

bool Overlay::closePopup()
{
    if (!m_popupCatcher)
        return false;
    m_popupCatcher->hide();
    m_popupCatcher->deleteLater();
    m_popupCatcher = nullptr;
    m_popup = nullptr;
    emit popupClosed();
    return true;
}

QWidget *Overlay::popup() const { return m_popup; }

void Overlay::showLoading()
{
    if (!m_window)
        return;
    if (!m_loading) {
        m_loading = new Mask(m_window, QColor(0, 0, 0, 40), {});
        m_loading->setObjectName(QStringLiteral("kitLoading"));
        auto *layout = new QVBoxLayout(m_loading);
        layout->addWidget(new Spinner(m_loading), 0, Qt::AlignCenter);
    }
    m_loading->setGeometry(m_window->rect());
    m_loading->show();
    restack();
}

void Overlay::dismissLoading()
{
    if (m_loading)
        m_loading->hide();
}

bool Overlay::isLoading() const { return m_loading && !m_loading->isHidden(); }

int Overlay::toastMaxWidth() const
{
    if (!m_window)
        return kToastMaxWidth;
    return qBound(120, m_window->width() - 40, kToastMaxWidth);
}

void Overlay::toast(const QString &text, int ms)
{
    m_lastToast = text;
    emit toastShown(text);
    if (!m_window)
        return;
    auto *label = new QLabel(m_window);
    label->setObjectName(QStringLiteral("kitToast"));
    // Toasts carry server and user text: never let the label guess rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setAlignment(Qt::AlignCenter);
    // On a dark window a dark toast disappears on the dark dialogs: lift it to a lighter grey
    // with a light edge. On a light window the dark toast stands out by itself.
    const bool darkWindow = m_window->palette().color(QPalette::Window).lightness() < 128;
    const QString fill
        = darkWindow ? QStringLiteral("rgba(78,84,94,245)") : QStringLiteral("rgba(20,20,24,225)");
    const QString edge
        = darkWindow ? QStringLiteral("rgba(255,255,255,120)") : QStringLiteral("rgba(0,0,0,60)");
    label->setStyleSheet(
        QStringLiteral("QLabel#kitToast{background:%1;color:white;border:1px solid %2;"
                       "border-radius:6px;padding:8px 16px;font-size:13px;}")
            .arg(fill, edge));
    label->ensurePolished();
    // One line while the text fits the maximum width; wrapped at that width past it.
    const int maxWidth = toastMaxWidth();
    const int frame = kToastPaddingX * 2 + 2;
    const QFontMetrics metrics(label->font());
    const int textWidth = metrics.boundingRect(QRect(0, 0, 100000, 100000), 0, text).width();
    if (textWidth + frame <= maxWidth) {
        label->setWordWrap(false);
        label->adjustSize();
    } else {
        label->setWordWrap(true);
        label->setFixedWidth(maxWidth);
        label->setFixedHeight(label->heightForWidth(maxWidth));
    }
    m_toasts.append(label);
    layout();
    label->show();
    restack();
    // The label ends on time even when this overlay is gone first (a window that outlives
    // it); the overlay, while it lives, lays out what is left. Each deferred call runs only as
    // long as the object it uses.
    QTimer::singleShot(ms, label, [label] { label->deleteLater(); });
    QTimer::singleShot(ms, this, [this, ended = QPointer<QLabel>(label)] {
        m_toasts.removeAll(ended);
        m_toasts.removeAll(QPointer<QLabel>());
        layout();
    });
}

int Overlay::visibleToastCount() const
{
    int n = 0;
    for (const auto &t : m_toasts)
        n += t ? 1 : 0;
    return n;
}

void Overlay::layout()
{
    if (!m_window)
        return;
    const QRect r = m_window->rect();
    for (const Dialog &d : std::as_const(m_dialogs)) {
        if (d.mask) {
            d.mask->setGeometry(r);
            if (d.panel)
                placePanel(d.mask, d.panel);
        }
    }
    if (m_popupCatcher) {
        m_popupCatcher->setGeometry(r);
        placePopup();
    }
    if (m_loading)
        m_loading->setGeometry(r);
    // The toasts stack from the window's middle down, unless that covers a text field of the
    // top dialog (a refusal is about what was typed there): then just below the dialog, or
    // above it where the window has no room below.
    int stackHeight = 0;
    int firstHeight = 0;
    for (const auto &t : std::as_const(m_toasts)) {
        if (!t)
            continue;
        firstHeight = firstHeight ? firstHeight : t->height();
        stackHeight += t->height() + (stackHeight ? 8 : 0);
    }
    int top = r.height() / 2 - firstHeight / 2;
    if (QWidget *panel = topDialog(); panel && stackHeight > 0) {
        const QRect stack(0, top, r.width(), stackHeight);
        bool covers = false;
        for (const QLineEdit *field : panel->findChildren<QLineEdit *>()) {
            if (field->isVisible()
                && stack.intersects(QRect(field->mapTo(m_window, QPoint(0, 0)), field->size())))
                covers = true;
        }
        if (covers) {
            const QRect dialog(panel->mapTo(m_window, QPoint(0, 0)), panel->size());
            top = dialog.bottom() + 1 + kToastGap + stackHeight <= r.height()
                ? dialog.bottom() + 1 + kToastGap
                : std::max(0, dialog.top() - kToastGap - stackHeight);
        }
    }
    int y = top;
    for (const auto &t : std::as_const(m_toasts)) {
        if (!t)
            continue;
        t->move((r.width() - t->width()) / 2, y);
        y += t->height() + 8;
    }
}

void Overlay::restack()
{
    for (const Dialog &d : std::as_const(m_dialogs))
        if (d.mask)
            d.mask->raise();
    if (m_popupCatcher)
        m_popupCatcher->raise();
    if (m_loading)
        m_loading->raise();
    for (const auto &t : std::as_const(m_toasts))
        if (t)
            t->raise();
}

bool Overlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        layout();
    else if (watched == m_window && event->type() == QEvent::Show)
        HeldKeys::of(m_window);
    else if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize) {
        for (const Dialog &d : std::as_const(m_dialogs)) {
            if (d.panel == watched && d.mask) {
                if (event->type() == QEvent::LayoutRequest)
                    d.panel->adjustSize();
                placePanel(d.mask, d.panel);
            }
        }
    }
    return false;
}

void toast(const QString &text)
{
    if (Overlay *overlay = Overlay::instance())
        overlay->toast(text);
}

} // namespace kit
