/*
 * Checks how the data folder is chosen and how paths inside it are formed. An explicit folder wins
 * over VARDELTO_HOME, which wins over the program's own folder.
 */
#include "core/DataFolder.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vardelto;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QByteArray& value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name)) {
        // The old value is read in the initialisers, before this overwrites it.
        qputenv(name, value);
    }
    ~ScopedEnvironment() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object, as a literal does.
    const char* m_name;
    // qgetenv() gives an empty value for an unset variable too; this tells the two apart when
    // restoring.
    bool m_had;
    QByteArray m_old;
};

} // namespace

TEST(DataFolder, ChoosesHomeThenEnvironmentThenTheProgramsOwnFolder) {
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    // Neither level exists yet, so both must be made.
    const QString explicitHome = base.filePath("elle/verilen");
    const QString fromEnvironment = base.filePath("ortam");

    {
        ScopedEnvironment environment("VARDELTO_HOME", fromEnvironment.toUtf8());
        const DataFolder chosen = DataFolder::locate(explicitHome);
        EXPECT_EQ(chosen.root(), explicitHome + "/");
        EXPECT_TRUE(QDir(explicitHome).exists()) << "the folder is made when missing";
        EXPECT_EQ(DataFolder::locate({}).root(), fromEnvironment + "/");
    }
    {
        // An empty value counts as no value.
        ScopedEnvironment environment("VARDELTO_HOME", "");
        // The test program's folder is writable: a portable install.
        EXPECT_EQ(DataFolder::locate({}).root(), QCoreApplication::applicationDirPath() + "/");
    }
}

TEST(DataFolder, PathsAreAbsoluteWithOneSlash) {
    // The double slash collapses and "alt/.." cancels out, leaving one closing slash.
    const DataFolder folder(QStringLiteral("/tmp/vardelto-ornek//alt/../"));
    EXPECT_EQ(folder.root(), "/tmp/vardelto-ornek/");
    EXPECT_EQ(folder.path("Config/KimlikTanim.cfg"), "/tmp/vardelto-ornek/Config/KimlikTanim.cfg");
    // A relative folder is resolved against the working directory.
    EXPECT_TRUE(DataFolder(QStringLiteral("goreli")).root().startsWith(QDir::currentPath()));
}
