#pragma once
// The text and caret of one input field, owned by a screen's state so that controllers read
// and write it without a widget; the field that shows it follows every change.

#include <QObject>
#include <QString>

namespace kit {

class TextController : public QObject
{
    Q_OBJECT
public:
    explicit TextController(QObject *parent = nullptr);

    QString text() const { return m_text; }
    // Caret offset; -1 leaves the caret where the field has it.
    int cursor() const { return m_cursor; }
    void setText(const QString &text, int cursor = -1);
    void clear() { setText(QString()); }

signals:
    void changed();

private:
    QString m_text;
    int m_cursor = -1;
};

} // namespace kit
