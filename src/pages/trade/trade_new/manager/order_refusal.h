#pragma once
// Why an order form refuses or corrects an entry: a translation key and the plain numbers
// filled into its "%s". The checks return it; show() puts it on screen as one toast.

#include <QString>
#include <QStringList>
#include <optional>

struct OrderRefusal
{
    QString key;
    QStringList args;

    // The translated message with its numbers filled in.
    QString text() const;
    // Shows the message as a toast of the running window (nothing without one).
    void show() const;
    // Shows `refusal` when there is one; true when there was none.
    static bool showIfAny(const std::optional<OrderRefusal> &refusal);

    bool operator==(const OrderRefusal &other) const = default;
};
