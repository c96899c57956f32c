#pragma once
// Shows a notice's HTML body, read-only, without letting it reach anything: no picture, style
// sheet or page is loaded for any name (local file, relative path, resource or remote
// address), and a clicked link opens in the browser only when it is an http or https address;
// any other link says in a toast why it stays closed.
// Qt's rich text runs no script.

#include <QTextBrowser>

class NoticeTextBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit NoticeTextBrowser(QWidget *parent = nullptr);

    // Shows `html` as the body.
    void setNotice(const QString &html);

    // Every resource is answered with an empty value of its kind (a blank 1 x 1 picture). An
    // invalid answer or a null picture would not do: the document would then read a local file
    // of that name itself.
    QVariant loadResource(int type, const QUrl &name) override;
    // The empty value answered for a resource of `type`.
    static QVariant emptyResource(int type);

    // What a click on a link with `url` does: true when it went to the browser helper. A link
    // that is not opened toasts linkRefusal() or, when the browser helper fails, says so.
    static bool openLink(const QUrl &url);
    // Why a link with `url` is not given to the browser (translated), empty for a web address.
    static QString linkRefusal(const QUrl &url);

private:
    QString m_html;
};
