// Text from a server, a file or the user is shown as written: markup in it is neither
// rendered nor allowed to load a picture from a local file.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>
#include <QTextDocument>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "widgets/base_dialog_title_bar.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_bank_other_page.h"
#include "widgets/qx_icon_button.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/trade_dialog.h"

namespace {

// Notices any open of a named pipe for reading: a reader that opens it (as a picture loader
// would) finds a writer and reads end-of-file instead of hanging the test.
class PipeWatch
{
public:
    explicit PipeWatch(const QString &path)
        : m_path(path.toLocal8Bit())
    {
        m_ok = ::mkfifo(m_path.constData(), 0600) == 0;
        m_thread = std::thread([this] {
            while (!m_stop) {
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    m_opened = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~PipeWatch()
    {
        m_stop = true;
        m_thread.join();
    }
    bool ok() const { return m_ok; }
    bool opened() const { return m_opened; }

private:
    QByteArray m_path;
    bool m_ok = false;
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_opened { false };
    std::thread m_thread;
};

// Lays out and paints `widget` the way the window would.
void showAndPaint(QWidget *widget)
{
    widget->show();
    widget->adjustSize();
    widget->grab();
    QCoreApplication::processEvents();
}

TEST(ServerTextTest, MarkupInLabelsIsShownLiterallyAndLoadsNoFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pipe = dir.filePath("picture");
    const QString markup = QStringLiteral("<img src=\"%1\"><b>系统维护</b>").arg(pipe);

    {
        // The watch itself: a label that guesses rich text does open the file.
        PipeWatch watch(pipe);
        ASSERT_TRUE(watch.ok());
        QLabel guessing(markup);
        showAndPaint(&guessing);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_TRUE(watch.opened()) << "the watch does not see a picture being loaded";
    }
    QFile::remove(pipe);

    PipeWatch watch(pipe);
    ASSERT_TRUE(watch.ok());
    BaseDialogTitleBar titleBar(markup, [] {});
    TradeDialog trade(markup, markup, [] {});
    FieldDisablePage field(markup, Qt::black, markup, Qt::black);
    RadioListTileSuper radio(
        1, 0, [](int) {}, markup);
    const struct
    {
        const char *what;
        QWidget *widget;
        const char *label;
    } cases[] = {
        { "dialog title bar", &titleBar, "title" }, { "trade dialog title", &trade, "title" },
        { "field label", &field, "label" },         { "field value", &field, "value" },
        { "radio row title", &radio, "title" },
    };
    for (const auto &c : cases) {
        showAndPaint(c.widget);
        const auto *label = c.widget->findChild<QLabel *>(c.label);
        ASSERT_NE(label, nullptr) << c.what;
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << c.what;
        EXPECT_EQ(label->text(), markup) << c.what;
    }
    MyBankOtherPage bank(false, {}, {}, {});
    EXPECT_EQ(bank.findChild<QLabel *>("label")->textFormat(), Qt::PlainText);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(watch.opened()) << "a label loaded a picture named in server text";
}

TEST(ServerTextTest, IconButtonToolTipShowsMarkupAsWritten)
{
    BtnInfo info { .title = QStringLiteral("<img src=\"/dev/zero\">服务器") };
    QxIconButton button(info, [] {});
    // A tool tip that looks like rich text is rendered as such: the title goes in escaped.
    EXPECT_EQ(button.toolTip(), Qt::convertFromPlainText(info.title));
    EXPECT_FALSE(button.toolTip().contains("<img"));
}

} // namespace
