#include "pages/message/notice_text_browser.h"

#include <QImage>
#include <QTextDocument>

#include "kit/overlay.h"
#include "utils/common/app_tool.h"
#include "utils/translation/translate.h"
#include "widgets/widget_refresh.h"

NoticeTextBrowser::NoticeTextBrowser(QWidget *parent)
    : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("noticeContent"));
    setReadOnly(true);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
    // The document asks its provider before it asks the view: both answer with nothing.
    document()->setResourceProvider(
        [](const QUrl &) { return emptyResource(QTextDocument::ImageResource); });
    connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl &url) { openLink(url); });
    // Rich text takes the theme's link colour when it is read: read the body again after a
    // theme switch.
    WidgetRefresh::attach(this, [this] {
        if (!m_html.isEmpty())
            setNotice(m_html);
    });
}

void NoticeTextBrowser::setNotice(const QString &html)
{
    m_html = html;
    document()->clear();
    document()->setBaseUrl(QUrl());
    setHtml(html);
}

QVariant NoticeTextBrowser::loadResource(int type, const QUrl &) { return emptyResource(type); }

QVariant NoticeTextBrowser::emptyResource(int type)
{
    switch (type) {
    case QTextDocument::ImageResource: {
        // Not a null picture: for a null one the document loads the picture's name as a file
        // path itself.
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return QVariant::fromValue(blank);
    }
    case QTextDocument::HtmlResource:
    case QTextDocument::StyleSheetResource:
    case QTextDocument::MarkdownResource:
        return QVariant::fromValue(QString());
    default:
        return QVariant::fromValue(QByteArray());
    }
}

QString NoticeTextBrowser::linkRefusal(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return QString();
    // A notice comes from the server: it never reaches a file of this machine.
    if (scheme == QLatin1String("file"))
        return tr_("公告中的本地文件链接不会打开");
    return tr_("公告中只有网页链接（http 或 https）可以打开");
}

bool NoticeTextBrowser::openLink(const QUrl &url)
{
    if (const QString refusal = linkRefusal(url); !refusal.isEmpty()) {
        kit::toast(refusal);
        return false;
    }
    if (AppTool().launchInWebViewOrVC(url.toString()))
        return true;
    kit::toast(tr_("无法打开此链接"));
    return false;
}
