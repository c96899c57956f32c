/*
 * Exercises the log, the cached reply and the update address file on a real disk. The fixture
 * points the process-wide storage paths at two temporary folders before each case and clears them
 * afterwards, so helpers that take no path still find their files there. Results are mostly read
 * back as raw bytes, which exposes differences in encoding and line ends.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "utils/file/file_helpers.h"
#include "utils/file/file_util.h"
#include "utils/file/storage_paths.h"

namespace {

class FilesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_docs.isValid());
        ASSERT_TRUE(m_data.isValid());
        StoragePaths::setDocumentsDir(m_docs.path());
        // A folder that does not exist yet: the first write must create it.
        StoragePaths::setAppDataDir(m_data.filePath(QStringLiteral("app/support")));
    }
    void TearDown() override
    {
        StoragePaths::setDocumentsDir({});
        StoragePaths::setAppDataDir({});
    }

    // Gives a visible marker for a file that cannot be opened, so a failed comparison tells an
    // absent file from an empty one.
    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_docs;
    QTemporaryDir m_data;
};

TEST_F(FilesTest, LogAppendsUtf8LinesEachEndingInOneLineFeed)
{
    // Each call uses a new FileHelpers, so the second line can only follow the first if the file
    // itself is appended to.
    FileHelpers().writeFile(QStringLiteral("获取服务器配置：开始解析"));
    FileHelpers().writeFile(QStringLiteral("股票列表成功"));
    EXPECT_EQ(readAll(m_docs.filePath(QStringLiteral("tavrin_log.txt"))),
              QStringLiteral("获取服务器配置：开始解析\n股票列表成功\n").toUtf8());
}

TEST_F(FilesTest, DeleteRemovesTheLogOfTheLastRunAndToleratesNoLog)
{
    FileHelpers().deleteFile(); // nothing there yet
    FileHelpers().writeFile(QStringLiteral("old run"));
    FileHelpers().deleteFile();
    EXPECT_FALSE(QFile::exists(FileHelpers::logPath()));
    FileHelpers().writeFile(QStringLiteral("new run"));
    EXPECT_EQ(readAll(FileHelpers::logPath()), QByteArray("new run\n"));
}

TEST_F(FilesTest, CacheIsMissingUntilWrittenAndSecondWriteReplacesTheFirst)
{
    EXPECT_FALSE(FileUtil::getResultFromCache().has_value());
    ASSERT_TRUE(
        FileUtil::writeToFile(QStringLiteral(R"({"msg":"a longer first text","code":"0"})")));
    // Shorter than the first text on purpose: a write that did not truncate would leave the tail
    // of the old JSON behind it.
    ASSERT_TRUE(FileUtil::writeToFile(QStringLiteral(R"({"msg":"银行"})")));
    const auto cached = FileUtil::getResultFromCache();
    ASSERT_TRUE(cached.has_value());
    EXPECT_EQ(*cached, QStringLiteral(R"({"msg":"银行"})"));
    EXPECT_EQ(FileUtil::cachePath(),
              QDir(m_data.filePath(QStringLiteral("app/support"))).filePath("cache"));
    // Only the cache itself remains: no temporary file is left beside it.
    EXPECT_EQ(QDir(m_data.filePath(QStringLiteral("app/support"))).entryList(QDir::Files),
              QStringList { QStringLiteral("cache") });
}

TEST_F(FilesTest, UnreadableCacheCountsAsNoCache)
{
    QDir().mkpath(FileUtil::cachePath()); // a folder where the file should be
    EXPECT_FALSE(FileUtil::getResultFromCache().has_value());
}

TEST_F(FilesTest, UpdateUrlIsWrittenExactlyWithoutLineFeedAndReplaced)
{
    ASSERT_TRUE(FileUtil::writeUpdateUrlToFile(QStringLiteral("https://example.test/old.zip")));
    // One character shorter than the old address, so an overwrite without truncation would end in
    // "zipp".
    ASSERT_TRUE(FileUtil::writeUpdateUrlToFile(QStringLiteral("https://example.test/v2.zip")));
    EXPECT_EQ(readAll(m_docs.filePath(QStringLiteral("updateUrl"))),
              QByteArray("https://example.test/v2.zip"));
}

} // namespace
