#pragma once
// Controller of the deposit notice form: the card list, both currency choices, the amount,
// the two receipt pictures (checked, read once and uploaded as read), the company's bank
// account and the submit with its checks.

#include <QByteArray>
#include <optional>

#include "dialog/trade/trade_start_golden_state.h"
#include "kit/logic.h"

class TradeStartGoldenLogic : public kit::Logic
{
    Q_OBJECT
public:
    TradeStartGoldenState &state() { return m_state; }

    void onInit() override;
    void getQueryUserBank();
    void getRadioButton(int value);
    void getAccountButton(int value);
    // `text` has passed InputFormat; the field then shows it with thousands separators.
    void moneyChanged(const QString &text);
    // A picture chosen for slot one or two ("" when the picker was cancelled).
    void showUploadPictureOne(const QString &path);
    void showUploadPictureTwo(const QString &path);
    void showCancelPictureOne();
    void showCancelPictureTwo();
    void getBankInfo();
    void tradeStartGolden();
    void showStartGoldenCancel();

    // The toast of a receipt refused before any upload.
    static QString receiptRefusal();
    // Reads a chosen receipt once: named .jpg, .jpeg or .png, at most 10 MiB, and decodable as
    // a JPEG or PNG picture. Nothing otherwise.
    static std::optional<QByteArray> readReceipt(const QString &path);

signals:
    void closeRequested();
    // The notice's outcome is unknown: the form closes and the list of deposits opens.
    void entriesRequested();
    void bankInfoArrived(const QString &html);

private:
    void pick(int slot, const QString &path);
    void upload(int slot, int generation, const QByteArray &content);
    void cancel(int slot);

    TradeStartGoldenState m_state;
};
