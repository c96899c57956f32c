/*
 * Connects to each field's textChanged and, on a change in one, examines them all and passes the
 * result to one shared callback. Construction reports nothing, so a form takes its starting state
 * from allFilled.
 */
#include "utils/common/qx_text_field_change.h"

#include <QLineEdit>
#include <QPointer>
#include <memory>

QxTextFieldChange::QxTextFieldChange(const QList<QLineEdit *> &controllers,
                                     std::function<void(bool)> callback)
    : m_controllers(controllers)
{
    // The listeners live as long as the fields do, not as long as this object.
    auto fields = std::make_shared<QList<QPointer<QLineEdit>>>();
    for (QLineEdit *edit : controllers)
        fields->append(edit);
    // The handlers share this callback beyond the life of the object, so whatever it captures must
    // live as long as the fields.
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(callback));
    for (QLineEdit *edit : controllers) {
        QObject::connect(edit, &QLineEdit::textChanged, edit, [fields, shared] {
            bool filled = true;
            for (const QPointer<QLineEdit> &field : std::as_const(*fields)) {
                // A field that has been destroyed counts as empty, so the form then reports false.
                if (!field || field->text().trimmed().isEmpty())
                    filled = false;
            }
            if (*shared)
                (*shared)(filled);
        });
    }
}

bool QxTextFieldChange::allFilled(const QList<QLineEdit *> &controllers)
{
    for (QLineEdit *edit : controllers) {
        if (!edit || edit->text().trimmed().isEmpty())
            return false;
    }
    return true;
}
