#pragma once
// Watches the text fields of a form and reports after every change whether all of them hold
// text (white space alone does not count); forms enable their submit button with it.

#include <QList>
#include <functional>

class QLineEdit;

class QxTextFieldChange
{
public:
    QxTextFieldChange(const QList<QLineEdit *> &controllers, std::function<void(bool)> callback);

    // True when every field holds text other than white space.
    static bool allFilled(const QList<QLineEdit *> &controllers);

private:
    QList<QLineEdit *> m_controllers;
};
