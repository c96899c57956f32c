#pragma once
// A form row with a label and a read-only value in an (optionally outlined) box.

#include <QWidget>

class QLabel;

// Optional parameters of FieldDisablePage, with their defaults.
struct FieldDisablePageOptions
{
    bool isBorder = true;
    QColor borderColor = QColor(0xFF292D32);
    int textWidth = 80;
    int fieldWidth = 220;
    int fieldHeight = 28;
};

class FieldDisablePage : public QWidget
{
    Q_OBJECT
public:
    using Options = FieldDisablePageOptions;

    FieldDisablePage(const QString &label, const QColor &labelColor, const QString &value,
                     const QColor &valueColor, Options options = Options(),
                     QWidget *parent = nullptr);

    QString value() const;
    void setValue(const QString &value);
    // The value's box.
    QWidget *valueBox() const { return m_box; }
    bool hasBorder() const { return m_options.isBorder; }

private:
    Options m_options;
    QLabel *m_label = nullptr;
    QWidget *m_box = nullptr;
    QLabel *m_value = nullptr;
};
