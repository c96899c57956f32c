#pragma once
// The notice above an order form when the instrument is traded through the QFII channel;
// takes no space otherwise.

#include <QWidget>

class LineLimitedLabel;

class TradeWarnPage : public QWidget
{
    Q_OBJECT
public:
    static const QString kNotice;

    explicit TradeWarnPage(bool isWarn, QWidget *parent = nullptr);

    QString notice() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LineLimitedLabel *m_text = nullptr;
};
