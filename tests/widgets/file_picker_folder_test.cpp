// The open-file dialogs start in the user's own folders, whatever the working directory.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "widgets/file_picker_folder.h"

namespace {

// Points HOME and the XDG configuration at a scratch folder and the working directory at
// another, and puts all three back afterwards.
class PickerHome
{
public:
    PickerHome()
        : m_oldHome(qgetenv("HOME"))
        , m_hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
        , m_oldConfig(qgetenv("XDG_CONFIG_HOME"))
        , m_oldCurrent(QDir::currentPath())
    {
        qputenv("HOME", m_home.path().toLocal8Bit());
        // No user-dirs.dirs here: the pictures folder is the home's "Pictures".
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral(".config")).toLocal8Bit());
        QDir::setCurrent(m_current.path());
    }
    ~PickerHome()
    {
        QDir::setCurrent(m_oldCurrent);
        qputenv("HOME", m_oldHome);
        if (m_hadConfig)
            qputenv("XDG_CONFIG_HOME", m_oldConfig);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    QString home() const { return m_home.path(); }
    QString current() const { return m_current.path(); }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_current;
    QByteArray m_oldHome;
    bool m_hadConfig;
    QByteArray m_oldConfig;
    QString m_oldCurrent;
};

TEST(FilePickerFolderTest, StartsInPicturesOrHomeNeverTheWorkingDirectory)
{
    PickerHome env;
    // Without a pictures folder the dialog opens in the home folder.
    EXPECT_EQ(QDir(FilePickerFolder::start(QStandardPaths::PicturesLocation)), QDir(env.home()));
    ASSERT_TRUE(QDir(env.home()).mkdir(QStringLiteral("Pictures")));
    ASSERT_TRUE(QDir(env.home()).mkdir(QStringLiteral("Documents")));
    EXPECT_EQ(QDir(FilePickerFolder::start(QStandardPaths::PicturesLocation)),
              QDir(env.home() + QStringLiteral("/Pictures")));
    EXPECT_EQ(QDir(FilePickerFolder::start(QStandardPaths::DocumentsLocation)),
              QDir(env.home() + QStringLiteral("/Documents")));
    EXPECT_NE(QDir(FilePickerFolder::start(QStandardPaths::PicturesLocation)),
              QDir(env.current()));
}

} // namespace
