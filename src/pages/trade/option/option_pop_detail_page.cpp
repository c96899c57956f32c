/*
 * Builds the contract detail dialog: a head, a scrolling list of rows and, for status 6, the area
 * that uploads the agreement. The constructor sets up the fixed frame and leaves texts and colours
 * to applyTheme, which rebuilds the rows from the stored model each time. Clicks go to the
 * controller, which reports back in two ways: a state change redraws the agreement area, and
 * closeRequested dismisses the dialog.
 */
#include "kit/drag_scroll.h"
#include "pages/trade/option/option_pop_detail_page.h"

#include <algorithm>
#include <QFontMetrics>

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "common/image/qx_theme_image.h"
#include "kit/overlay.h"
#include "utils/translation/translate.h"
#include "widgets/file_picker_folder.h"
#include "widgets/image_loader.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/widget_refresh.h"

namespace {

// Left margin of the rows; buildRows also subtracts it when it works out the width left for
// caption and value.
constexpr int kIndent = 40;
constexpr QRgb kOptionPopDetailGold = 0xFFF4B019;

// The small round dot before a section title.
class Dot : public QWidget
{
public:
    explicit Dot(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(6, 6);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Without a pen the ellipse has no outline and is filled to the edge of the 6 by 6 widget.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(kOptionPopDetailGold));
        p.drawEllipse(rect());
    }
};

QFont font13()
{
    QFont f;
    f.setPixelSize(13);
    return f;
}

} // namespace

// The model is copied, so the dialog stays valid when the list it was opened from reloads. Size
// and agreement area are fixed here from the status and the model.
OptionPopDetailPage::OptionPopDetailPage(const TradeOptionModel &model, qint64 status,
                                         int detailType, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_status(status)
    , m_detailType(detailType)
{
    setObjectName(QStringLiteral("OptionPopDetailPage"));
    setFixedSize(OptionPopDetailLogic::kWidth, OptionPopDetailLogic::dialogHeight(model, status));
    OptionPopDetailLogic *logic = m_logic.get();
    // The controller opens no window itself; it calls this function from choosePdf. Cancelling the
    // file dialog gives an empty path, which choosePdf takes as no choice.
    logic->setPdfChooser([this] {
        return QFileDialog::getOpenFileName(
            this, QString(), FilePickerFolder::start(QStandardPaths::DocumentsLocation),
            QStringLiteral("PDF (*.pdf)"));
    });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The head and the cancel button both go through closeDialog, so that the controller is also
    // taken out of the registry when the dialog is dismissed.
    m_head = new MyAlertHeadPage(
        tr_("合约详情"), [logic] { logic->closeDialog(); }, this);
    column->addWidget(m_head);

    m_scroll = new QScrollArea(this);
    kit::DragScroll::enable(m_scroll);
    m_scroll->setObjectName(QStringLiteral("optionDetailRows"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The stretch gives the rows the height left over by the head and the agreement area; longer
    // content scrolls.
    column->addWidget(m_scroll, 1);

    // For other statuses the icon, caption and both buttons stay null. The icon stands for all
    // four: redrawAgreement and applyTheme test only it before touching them.
    if (status == OptionPopDetailLogic::kAwaitingAgreement) {
        auto *area = new QWidget(this);
        area->setObjectName(QStringLiteral("optionAgreement"));
        auto *stack = new QVBoxLayout(area);
        stack->setContentsMargins(0, 8, 0, 16);
        stack->setSpacing(6);
        m_pdfIcon = new QPushButton(area);
        m_pdfIcon->setObjectName(QStringLiteral("optionPdfIcon"));
        m_pdfIcon->setFlat(true);
        m_pdfIcon->setFixedSize(50, 50);
        m_pdfIcon->setIconSize(QSize(50, 50));
        m_pdfIcon->setCursor(Qt::PointingHandCursor);
        connect(m_pdfIcon, &QPushButton::clicked, logic, [logic] { logic->choosePdf(); });
        stack->addWidget(m_pdfIcon, 0, Qt::AlignHCenter);
        m_pdfCaption = new QLabel(area);
        m_pdfCaption->setTextFormat(Qt::PlainText);
        m_pdfCaption->setAlignment(Qt::AlignCenter);
        stack->addWidget(m_pdfCaption);
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(20);
        buttons->addStretch(1);
        m_cancel = new QPushButton(area);
        m_cancel->setObjectName(QStringLiteral("optionAgreementCancel"));
        m_cancel->setFixedSize(80, 30);
        connect(m_cancel, &QPushButton::clicked, logic, [logic] { logic->closeDialog(); });
        buttons->addWidget(m_cancel);
        m_confirm = new QPushButton(area);
        m_confirm->setObjectName(QStringLiteral("optionAgreementConfirm"));
        m_confirm->setFixedSize(80, 30);
        // Copied into the click handler, because the model reference belongs to the caller and may
        // not outlive the constructor.
        const qint64 id = model.id;
        connect(m_confirm, &QPushButton::clicked, logic, [logic, id] { logic->uploadOption(id); });
        buttons->addWidget(m_confirm);
        buttons->addStretch(1);
        stack->addLayout(buttons);
        column->addWidget(area);
        // Reached through the controller's update() after a successful upload, which swaps the
        // icon and caption.
        logic->bind(QString(), this, [this] { redrawAgreement(); });
    }
    connect(logic, &OptionPopDetailLogic::closeRequested, this,
            [this] { kit::Overlay::dismiss(this); });
    // Attached last, since applyTheme uses the head, the scroll area and the agreement widgets.
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

// The size depends on the status passed here, not on model.status, so callers must pass the status
// they want shown.
OptionPopDetailPage *OptionPopDetailPage::open(const TradeOptionModel &model, qint64 status,
                                               int detailType)
{
    auto *page = new OptionPopDetailPage(model, status, detailType);
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    kit::Overlay::present(page, options);
    return page;
}

void OptionPopDetailPage::buildRows()
{
    // Deletes the old labels along with their container, so both label lists must be emptied too
    // or they would hold dangling pointers. On the first call m_rows is null and the delete does
    // nothing.
    delete m_rows;
    m_rowLabels.clear();
    m_rowValues.clear();
    m_rows = new QWidget;
    auto *list = new QVBoxLayout(m_rows);
    list->setContentsMargins(kIndent, 10, 10, 10);
    list->setSpacing(0);
    // 360 - 40 - 10 = 310 pixels, shared by caption and value.
    const int valueWidth = OptionPopDetailLogic::kWidth - kIndent - 10;
    const QList<OptionPopDetailLogic::Row> rows
        = OptionPopDetailLogic::rows(m_model, m_status, m_detailType);
    // The caption column takes two fifths of the width, more when a caption needs it, as the
    // longer English ones do ("Exercisable Notional Amount"), leaving 110 to the value.
    const QFontMetrics metrics(font13());
    // Only field captions are measured, with 8 pixels added to keep them off the value; titles
    // have the whole line to themselves.
    int widest = 0;
    for (const OptionPopDetailLogic::Row &row : rows)
        if (row.kind == OptionPopDetailLogic::Row::Field)
            widest = std::max(widest, metrics.horizontalAdvance(row.label) + 8);
    // With 310 pixels the bounds are 124 and 200: a widest caption of 100 gives 124, 150 stays
    // 150, and 230 is cut to 200. std::clamp needs the lower bound not to exceed the upper, which
    // fails if kWidth shrinks so far that valueWidth drops below about 184.
    const int captionWidth = std::clamp(widest, valueWidth * 2 / 5, valueWidth - 110);
    for (const OptionPopDetailLogic::Row &row : rows) {
        if (row.kind == OptionPopDetailLogic::Row::Gap) {
            // A gap adds no label, so it does not appear in shownRows.
            list->addSpacing(row.height);
            continue;
        }
        auto *line = new QWidget(m_rows);
        line->setFixedHeight(row.height);
        auto *h = new QHBoxLayout(line);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(row.kind == OptionPopDetailLogic::Row::Title ? 6 : 0);
        auto *label = new QLabel(row.label, line);
        label->setTextFormat(Qt::PlainText);
        label->setFont(font13());
        m_rowLabels.append(label);
        if (row.kind == OptionPopDetailLogic::Row::Title) {
            h->addWidget(new Dot(line), 0, Qt::AlignVCenter);
            h->addWidget(label, 1);
            // A null keeps both lists the same length, so that index i means the same row in each;
            // shownRows depends on this.
            m_rowValues.append(nullptr);
        } else {
            label->setFixedWidth(captionWidth);
            h->addWidget(label);
            auto *value = new QLabel(row.value, line);
            value->setTextFormat(Qt::PlainText);
            value->setFont(font13());
            h->addWidget(value, 1);
            m_rowValues.append(value);
        }
        list->addWidget(line);
    }
    // Takes up spare height, so that a short list stays at the top instead of spreading over the
    // area.
    list->addStretch(1);
    // The scroll area takes ownership of the container, which is set only once its layout is
    // filled.
    m_scroll->setWidget(m_rows);
}

QList<QPair<QString, QString>> OptionPopDetailPage::shownRows() const
{
    QList<QPair<QString, QString>> shown;
    for (int i = 0; i < m_rowLabels.size(); ++i) {
        const QLabel *value = m_rowValues.at(i);
        // A title has a null value label and is reported with an empty text.
        shown.append({ m_rowLabels.at(i)->text(), value ? value->text() : QString() });
    }
    return shown;
}

void OptionPopDetailPage::redrawAgreement()
{
    if (!m_pdfIcon)
        return;
    // The stored upload alone decides the look: a failed second upload keeps showing the earlier
    // file as present.
    const bool uploaded = m_logic->state().uploadedFile.has_value();
    const QString path = uploaded
        ? QStringLiteral("assets/images/pdf_show.png")
        : QxThemeImage::instance().configImage(QStringLiteral("pdf_upload"));
    m_pdfIcon->setIcon(QIcon(ImageLoader::pixmap(path, 50)));
    // Keeps the path readable from the button, as an icon made from a pixmap does not tell its
    // source.
    m_pdfIcon->setProperty("image", path);
    m_pdfCaption->setText(uploaded ? tr_("点击更换") : tr_("pdf协议"));
}

void OptionPopDetailPage::applyTheme()
{
    const QxColorConfig colors;
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colors.color01);
    pal.setColor(QPalette::WindowText, colors.color33);
    setPalette(pal);
    m_scroll->setPalette(pal);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_head->setTitle(tr_("合约详情"));
    // Labels are translated when the rows are made, so a full rebuild is what brings them into the
    // current language.
    buildRows();
    if (m_pdfIcon) {
        m_cancel->setText(tr_("取消"));
        m_confirm->setText(tr_("确定"));
        m_cancel->setStyleSheet(QStringLiteral(
            "QPushButton{background:#8A8F99;color:white;border:none;border-radius:4px;}"));
        m_confirm->setStyleSheet(QStringLiteral(
            "QPushButton{background:#F4B019;color:#1A1A1A;border:none;border-radius:4px;}"));
        // Needed here as well, because the caption is translated and the upload picture is looked
        // up through the theme.
        redrawAgreement();
    }
}
