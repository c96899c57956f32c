#pragma once
// Controller of the contract detail dialog: the rows shown for a contract, the dialog's height,
// and the agreement of a contract awaiting it (pick a PDF, upload it, register it).

#include <QList>
#include <QString>
#include <functional>

#include "kit/logic.h"
#include "pages/trade/option/option_pop_detail_state.h"
#include "services/bean/trade_option_model.h"
#include "utils/http/base_response.h"

class OptionPopDetailLogic : public kit::Logic
{
    Q_OBJECT
public:
    static constexpr int kWidth = 360;
    static constexpr int kRowHeight = 25;
    static constexpr qint64 kMaxPdfBytes = 10 * 1024 * 1024;
    // Status of a contract whose agreement is still to be uploaded.
    static constexpr qint64 kAwaitingAgreement = 6;
    static constexpr qint64 kEnded = 5;

    struct Row
    {
        enum Kind { Field, Title, Gap };
        Kind kind = Field;
        QString label; // translated
        QString value;
        int height = kRowHeight;
    };

    // Answers the path of the PDF the user picked, or an empty text when cancelled.
    using PdfChooser = std::function<QString()>;

    explicit OptionPopDetailLogic(QObject *parent = nullptr);

    OptionPopDetailState &state() { return m_state; }
    const OptionPopDetailState &state() const { return m_state; }

    // The rows of `model` opened with `status` from the current (0) or ended (1) list.
    static QList<Row> rows(const TradeOptionModel &model, qint64 status, int detailType);
    static int dialogHeight(const TradeOptionModel &model, qint64 status);

    // POSTs the detail request of `id`; a failure is told by toast and opens nothing.
    static void fetch(qint64 id, std::function<void(const TradeOptionModel &)> onSuccess);
    // The message of a failed request: the server's, or the data error when it gave none or
    // its reply could not be read.
    static QString failureText(const BaseResponse &failure);

    void setPdfChooser(PdfChooser chooser) { m_chooser = std::move(chooser); }
    // The agreement icon: the freeze check, the file dialog, then uploadPdf.
    void choosePdf();
    // Reads the file once (at most 10 MiB, a PDF by its first bytes) and uploads those bytes.
    void uploadPdf(const QString &path, const QString &fileName);
    // "确定": registers the last uploaded agreement on contract `id`, then closes and reloads
    // the current contracts.
    void uploadOption(qint64 id);
    // Closes the dialog and ends this controller.
    void closeDialog();

signals:
    void closeRequested();

private:
    OptionPopDetailState m_state;
    PdfChooser m_chooser;
};
