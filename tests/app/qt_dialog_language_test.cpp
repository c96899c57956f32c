// Qt's own dialogs speak the terminal's language: the deposit receipt's file dialog, reached as
// the user does in the running terminal, reads Chinese in the Chinese terminal and turns English
// when the language is switched while it is open.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include "dialog/trade/qx_trade_golden_page.h"
#include "dialog/trade/qx_trade_start_golden_page.h"
#include "terminal_session.h"

namespace {

using testsupport::drainEvents;
using testsupport::waitUntil;

class QtDialogLanguageTest : public TerminalSession
{
protected:
    void TearDown() override
    {
        Messages::instance()->switchLanguage(false);
        TerminalSession::TearDown();
    }

    // Qt's own texts on the file dialog: its captions and its buttons.
    static QStringList texts(QFileDialog *dialog)
    {
        QStringList out;
        for (const char *name : { "lookInLabel", "fileNameLabel", "fileTypeLabel" }) {
            if (auto *label = dialog->findChild<QLabel *>(QString::fromLatin1(name)))
                out << label->text();
        }
        if (auto *box = dialog->findChild<QDialogButtonBox *>())
            for (QAbstractButton *button : box->buttons())
                out << button->text();
        return out;
    }
    static bool allChinese(const QStringList &texts)
    {
        static const QRegularExpression han(QStringLiteral("\\p{Han}"));
        for (const QString &t : texts)
            if (!t.contains(han))
                return false;
        return !texts.isEmpty();
    }
    static bool noneChinese(const QStringList &texts)
    {
        static const QRegularExpression han(QStringLiteral("\\p{Han}"));
        for (const QString &t : texts)
            if (t.contains(han))
                return false;
        return !texts.isEmpty();
    }
};

TEST_F(QtDialogLanguageTest, TheReceiptFileDialogReadsTheTerminalsLanguageAndSwitchesLive)
{
    tap(mineButton("入金"));
    auto *entries = topDialogAs<QxTradeGoldenPage>();
    ASSERT_NE(entries, nullptr);
    tap(entries->findChild<QWidget *>(QStringLiteral("startGoldenButton")));
    auto *form = topDialogAs<QxTradeStartGoldenPage>();
    ASSERT_NE(form, nullptr);
    QWidget *slot = form->findChild<QWidget *>(QStringLiteral("pictureOne"));
    ASSERT_NE(slot, nullptr);

    // The slot opens Qt's file dialog and waits for it: what it shows is read while it is open.
    QStringList chinese, english;
    QString types;
    bool seen = false;
    QTimer probe;
    probe.setInterval(50);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || seen)
            return;
        seen = true;
        chinese = texts(dialog);
        if (auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
            types = combo->currentText();
        Messages::instance()->switchLanguage(true);
        drainEvents();
        english = texts(dialog);
        dialog->reject();
    });
    probe.start();
    QTest::mouseClick(slot, Qt::LeftButton, {}, slot->rect().center());
    EXPECT_TRUE(waitUntil([&] { return seen; })) << "the file dialog opened";
    probe.stop();

    EXPECT_TRUE(allChinese(chinese)) << chinese.join('|').toStdString();
    EXPECT_TRUE(noneChinese(english)) << english.join('|').toStdString();
    EXPECT_EQ(english.size(), chinese.size());
    EXPECT_GE(chinese.size(), 4) << "three captions and two buttons";
    EXPECT_EQ(types, QStringLiteral("图片 (*.jpg *.jpeg *.png)")) << "the terminal's own file type";
    // Nothing was picked: the slot stays empty and the form stays.
    EXPECT_EQ(overlay()->topDialog(), form);
}

} // namespace
