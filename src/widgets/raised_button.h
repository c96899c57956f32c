#pragma once
// A filled push button with rounded corners; its text is a translation key, translated
// whenever the language changes.

#include <QPushButton>

class RaisedButton : public QPushButton
{
    Q_OBJECT
public:
    RaisedButton(const char *textKey, QWidget *parent = nullptr);

    void setColors(const QColor &fill, const QColor &text);
    // Corner radius and left/right inner padding (4 and 12 unless set).
    void setShape(int cornerRadius, int horizontalPadding);
    QColor fillColor() const { return m_fill; }
    QColor textColor() const { return m_text; }

private:
    void restyle();

    const char *m_textKey;
    QColor m_fill;
    QColor m_text;
    int m_radius = 4;
    int m_padding = 12;
};
