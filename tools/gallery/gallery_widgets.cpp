// The widgets the dialogs are built from: a form with every row kind, the small controls,
// the tip and trade dialogs.
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <memory>

#include "common/color/qx_color_config.h"
#include "gallery.h"
#include "utils/translation/translate.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/button_switch_page.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/my_bank_other_page.h"
#include "widgets/qx_click_image_and_title_btn.h"
#include "widgets/qx_click_image_top_title_btn.h"
#include "widgets/qx_icon_button.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/tip_dialog.h"
#include "widgets/trade_dialog.h"
#include "widgets/zk_check_code.h"

namespace {

// A dialog form as the funds dialogs build it, with every row kind.
QWidget *formPanel()
{
    // The panel is returned without a parent, so the caller owns it; the layout makes the rows its
    // children and they are deleted with it.
    const QxColorConfig c;
    auto *panel = new QWidget;
    panel->setObjectName("form");
    panel->setFixedWidth(420);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    // The palette copies the colour as it is now, so the panel has to be built after useTheme and
    // is not recoloured later.
    pal.setColor(QPalette::Window, c.color01);
    panel->setPalette(pal);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(12);
    column->addWidget(new MyAlertHeadPage(tr_("提示"), {}));
    MyAlertFieldPage::Options amount;
    amount.isNumber = true;
    amount.isSuffer = true;
    amount.textColor = c.color37;
    auto *field
        = new MyAlertFieldPage(tr_("金额"), tr_("请输入"), c.color45, c.color39, c.color44, amount);
    // This field holds a value while the next one is left blank, so both the entered text and the
    // hint appear in the picture.
    field->setText("1234.5");
    column->addWidget(field);
    // Options not named in the braces keep their defaults, unlike the amount field, which sets
    // isNumber and isSuffer.
    column->addWidget(new MyAlertFieldPage(tr_("备注"), tr_("请输入"), c.color45, c.color39,
                                           c.color44, { .textColor = c.color37 }));
    column->addWidget(
        new MyAlertButtonPage(tr_("币种"), "", {}, c.color37, c.color39, c.color44, c.color45));
    // A long value beside the empty one above shows how the row copes within the fixed width of
    // 420.
    column->addWidget(new MyAlertButtonPage(tr_("银行"), "HSBC Hong Kong Main Branch Account", {},
                                            c.color37, c.color39, c.color44, c.color45));
    column->addWidget(new FieldDisablePage(tr_("证券账号"), c.color37, "80012345", c.color39));
    column->addWidget(new MyBankOtherPage(false, {}, {}, {}));
    return panel;
}

// Follows the same ownership rule as formPanel: no parent, deleted by the caller together with its
// children.
QWidget *smallWidgets()
{
    const QxColorConfig c;
    auto *panel = new QWidget;
    panel->setObjectName("small");
    panel->setFixedWidth(420);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, c.color03);
    panel->setPalette(pal);
    auto *column = new QVBoxLayout(panel);
    column->setSpacing(10);
    ButtonSwitchPage::Params seg;
    seg.titles = { "买入", "卖出" };
    seg.index = 0;
    seg.itemWidth = 90;
    seg.itemHeight = 32;
    seg.textColor = c.color28;
    // QColor built from a plain number ignores the top byte and is opaque; the value is fixed, so
    // it stays the same in both themes.
    seg.selectedTextColor = QColor(0xFF222222);
    seg.bgColor = c.color07;
    seg.selectedBgColor = c.color42;
    seg.borderColor = c.color45;
    seg.radius = 4;
    seg.textSelectedSize = 15;
    column->addWidget(new ButtonSwitchPage(seg));
    auto *radios = new QHBoxLayout;
    // The second number is 0 for all three tiles and the first one counts up, so the two agree
    // only on the first tile.
    radios->addWidget(new RadioListTileSuper(0, 0, {}, tr_("全部")));
    radios->addWidget(new RadioListTileSuper(1, 0, {}, tr_("港股")));
    radios->addWidget(new RadioListTileSuper(2, 0, {}, tr_("沪深")));
    // Adding the row to the column also hands its tiles to the panel, which then deletes them.
    column->addLayout(radios);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QxClickImageAndTitleBtn(
        "assets/images/btn_icon_order.png", QSize(80, 30), tr_("下单"), QColor(0xFFF4B019), [] {}));
    buttons->addWidget(new QxClickImageTopTitleBtn("assets/images/my_logo.png", tr_("开户")));
    buttons->addWidget(
        new QxIconButton(BtnInfo { .title = tr_("刷新"), .image = "assets/images/my_logo.png" }));
    // A fixed text keeps the picture's code the same from run to run.
    auto *code = new ZkCheckCode("a7Kx");
    buttons->addWidget(code);
    column->addLayout(buttons);
    return panel;
}

} // namespace

void gallery::renderWidgets(const QString &folder)
{
    for (const auto &[topic, theme] : themes) {
        useTheme(topic);
        for (const QString &locale : locales) {
            useLocale(locale);
            // Built anew in each pass because translated texts and colours are taken at
            // construction; the unique_ptrs delete the parentless panels at the end of the pass.
            std::unique_ptr<QWidget> form(formPanel());
            std::unique_ptr<QWidget> small(smallWidgets());
            TipDialog tip(tr_("提示"), "撤单失败：订单已成交\n第二行说明");
            TradeDialog trade(tr_("撤单"), tr_("确定要撤销此订单吗?"), {});
            for (QWidget *w : { form.get(), small.get(), static_cast<QWidget *>(&tip),
                                static_cast<QWidget *>(&trade) }) {
                // Sizes are settled before the widgets are shown, since the drawing below places
                // things by their heights.
                w->adjustSize();
                w->show();
            }
            settle();

            // The canvas is fixed while the heights vary with content; whatever reaches past 820
            // by 720 is cut off.
            QImage image(QSize(820, 720), QImage::Format_ARGB32);
            image.fill(QxColorConfig().color05);
            {
                QPainter p(&image);
                p.drawPixmap(10, 10, form->grab());
                // Stacked under the form with a gap of 20: a form 400 high puts this panel at y =
                // 430.
                p.drawPixmap(10, 10 + form->height() + 20, small->grab());
                // The right column starts 20 past the left one, which ends at 10 + 420 = 430. The
                // trade dialog follows the tip with the same gap, 10 + height + 20.
                p.drawPixmap(450, 10, tip.grab());
                p.drawPixmap(450, 30 + tip.height(), trade.grab());
            }
            image.save(QStringLiteral("%1/widgets_%2_%3.png").arg(folder, theme, locale));
        }
    }
}
