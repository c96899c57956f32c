#include "common/color/tool_tip_style.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QToolTip>
#include <QWidget>

namespace {

// Gives Qt's tooltip label its own style sheet: its own rules come before any that a widget it
// is shown for lends it. Qt sets the label an empty sheet of its own each time it places a tip
// for a widget under a style sheet; the sheet is given back as that change arrives.
class ToolTipSheetKeeper : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Polish || type == QEvent::StyleChange) && watched->isWidgetType()
            && watched->inherits("QTipLabel")) {
            auto *tip = static_cast<QWidget *>(watched);
            if (tip->styleSheet() != sheet())
                tip->setStyleSheet(sheet());
        }
        return false;
    }

    static const QString &sheet()
    {
        static const QString text
            = QStringLiteral("color: %1; background-color: %2; border: 1px solid %1;")
                  .arg(QColor::fromRgba(ToolTipStyle::kText).name(),
                       QColor::fromRgba(ToolTipStyle::kBase).name());
        return text;
    }
};

} // namespace

namespace ToolTipStyle {

void applyTo(QPalette &palette)
{
    palette.setColor(QPalette::ToolTipBase, QColor::fromRgba(kBase));
    palette.setColor(QPalette::ToolTipText, QColor::fromRgba(kText));
}

void install()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    // The platform may give tooltips a palette of their own.
    QPalette tips = QToolTip::palette();
    applyTo(tips);
    QToolTip::setPalette(tips);
    const QString name = QStringLiteral("toolTipSheetKeeper");
    if (app->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *keeper = new ToolTipSheetKeeper(app);
    keeper->setObjectName(name);
    app->installEventFilter(keeper);
}

} // namespace ToolTipStyle
