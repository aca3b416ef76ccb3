/*
 * Drives the module loader against files on disk: libraries whose paths come from build macros,
 * and broken or odd files made in temporary folders. Outcomes are checked from two sides: what the
 * loader reports through its result, IsLoaded and ErrorString, and what the dynamic linker says is
 * mapped into the process. Mappings belong to the whole process, so a module left mapped by one
 * test can change what a later one in the same run sees. That is why loaders are local to their
 * test and release their module when they go out of scope, unless told to keep it.
 */
#include "host/Application/ModuleLoader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

using Result = HostServices::ModuleLoader::Result;

// Asks the dynamic linker without loading anything: with RTLD_NOLOAD, dlopen returns a handle only
// for a library already in the process. That handle counts as one more reference, so it has to be
// closed again, or the question itself would keep the library mapped.
bool IsMapped(const char* path)
{
    void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr)
        return false;
    dlclose(handle);
    return true;
}

// Makes the file to load in the folder, or names one.
using FileMaker = QString (*)(const QDir& folder);

// One row of the table below. The maker is a plain function pointer, so the lambdas given for it
// cannot capture and get the folder as their argument.
struct LoadCase
{
    const char* row;
    FileMaker make;
    Result expected;
    const char* says = ""; // after the path, for a file refused
};

class ModuleLoaderLoad : public testing::TestWithParam<LoadCase>
{
};

TEST_P(ModuleLoaderLoad, tellsWhatTheFileIs)
{
    // Has to outlive the load, since its destructor deletes the folder and the file made in it.
    QTemporaryDir folder;
    const QString path = GetParam().make(QDir(folder.path()));
    HostServices::ModuleLoader loader;
    EXPECT_EQ(loader.Load(path), GetParam().expected);
    EXPECT_EQ(loader.IsLoaded(), GetParam().expected == Result::Loaded);
    // For the missing file the message must begin "/nonexistent/RecentorPlugin.so cannot be
    // opened: No such file or directory"; more text may follow.
    if (GetParam().expected == Result::NotLoadable) {
        EXPECT_TRUE(loader.ErrorString().startsWith(path + QLatin1Char(' ') +
                                                    QLatin1String(GetParam().says)))
            << loader.ErrorString().toStdString();
    }
    // A refused file stays loaded nowhere.
    if (GetParam().expected == Result::NoEntryPoints) {
        // Names the plain library directly because it is the file of the one row that expects
        // NoEntryPoints. Another such row with a different file would need its own path checked
        // here.
        EXPECT_FALSE(IsMapped(TEST_PLAIN_LIBRARY));
    }
}

const LoadCase loadRows[] = {
    {"pluginModule", [](const QDir&) { return QStringLiteral(TEST_PLUGIN_MODULE); },
     Result::Loaded},
    {"moduleForThisQt", [](const QDir&) { return QStringLiteral(TEST_REAL_MODULE); },
     Result::Loaded},
    {"libraryWithoutEntryPoints", [](const QDir&) { return QStringLiteral(TEST_PLAIN_LIBRARY); },
     Result::NoEntryPoints},
    {"missingFile", [](const QDir&) { return QStringLiteral("/nonexistent/RecentorPlugin.so"); },
     Result::NotLoadable, "cannot be opened: No such file or directory"},
    {"textFile",
     [](const QDir& folder) {
         QString path = folder.filePath(QStringLiteral("RecentorPlugin.so"));
         QFile file(path);
         file.open(QIODevice::WriteOnly);
         file.write("not a library\n");
         // Leaving the lambda destroys the QFile, which closes it and writes out the buffered text
         // before the loader opens the path.
         return path;
     },
     Result::NotLoadable, "is not an ELF file"},
    // Cut short inside the program headers.
    {"truncatedModule",
     [](const QDir& folder) {
         QString path = folder.filePath(QStringLiteral("RecentorPlugin.so"));
         QFile::copy(QStringLiteral(TEST_PLUGIN_MODULE), path);
         // A 64-bit ELF header takes 64 bytes and a program header 56, so where the table directly
         // follows the header, 100 bytes end within its first entry.
         QFile(path).resize(100);
         return path;
     },
     Result::NotLoadable, "is damaged"},
    {"folder", [](const QDir& folder) { return folder.path(); }, Result::NotLoadable,
     "is not a file"},
    // Opening a FIFO for reading waits for a writer; the loader must not.
    {"fifo",
     [](const QDir& folder) {
         QString path = folder.filePath(QStringLiteral("RecentorPlugin.so"));
         // The owner may read and write it, so a refusal comes from the kind of file and not from
         // its permissions.
         mkfifo(QFile::encodeName(path).constData(), 0600);
         return path;
     },
     Result::NotLoadable, "is not a file"},
};

// The row's name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, ModuleLoaderLoad, testing::ValuesIn(loadRows),
                         [](const auto& info) { return std::string(info.param.row); });

// QLibrary alone would try libnope.so for a missing nope.so, and load it.
TEST(ModuleLoader, aMissingFileIsNamedAsGivenAndNoNeighbourIsLoadedInstead)
{
    QTemporaryDir folder;
    const QString neighbour = folder.filePath(QStringLiteral("libnope.so"));
    // The neighbour is a module that would load, so falling back to it would show up as Loaded
    // instead of going unnoticed.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_PLUGIN_MODULE), neighbour));
    const QString path = folder.filePath(QStringLiteral("nope.so"));

    HostServices::ModuleLoader loader;
    EXPECT_EQ(loader.Load(path), Result::NotLoadable);
    EXPECT_TRUE(loader.ErrorString().contains(path)) << loader.ErrorString().toStdString();
    EXPECT_FALSE(loader.ErrorString().contains(QStringLiteral("libnope")))
        << loader.ErrorString().toStdString();
    EXPECT_FALSE(IsMapped(QFile::encodeName(neighbour).constData()));

    // Where both exist, the name given is the one loaded.
    ASSERT_TRUE(QFile::remove(neighbour));
    // QFile::copy does not overwrite, hence the removal first. The neighbour now has no entry
    // points while nope.so does, so taking the wrong file would give NoEntryPoints.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_PLAIN_LIBRARY), neighbour));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_PLUGIN_MODULE), path));
    EXPECT_EQ(loader.Load(path), Result::Loaded) << loader.ErrorString().toStdString();
    EXPECT_TRUE(loader.ErrorString().isEmpty()) << loader.ErrorString().toStdString();
}

// A host started with its standard input closed gets descriptor 0 for the
// module file.
// Refused at load, naming the function, rather than ending the host when it
// first calls into the module.
TEST(ModuleLoader, aModuleCallingAMissingFunctionIsRefusedWithoutMappingIt)
{
    HostServices::ModuleLoader loader;
    EXPECT_EQ(loader.Load(QStringLiteral(TEST_UNRESOLVED_MODULE)), Result::NotLoadable);
    EXPECT_TRUE(loader.ErrorString().contains(
        QLatin1String("undefined symbol: RecentorTestMissingFunction")))
        << loader.ErrorString().toStdString();
    EXPECT_FALSE(loader.IsLoaded());
    EXPECT_FALSE(IsMapped(TEST_UNRESOLVED_MODULE));
}

TEST(ModuleLoader, loadsWhenTheFileGetsTheFirstDescriptor)
{
    // A new descriptor gets the lowest free number, so closing standard input makes 0 the next one
    // handed out. The duplicate is kept to put standard input back afterwards.
    const int standardInput = dup(STDIN_FILENO);
    ASSERT_GE(standardInput, 0);
    ASSERT_EQ(close(STDIN_FILENO), 0);
    HostServices::ModuleLoader loader;
    // Held back rather than checked at once, so that standard input is restored before an
    // assertion can report anything.
    const Result result = loader.Load(QStringLiteral(TEST_PLUGIN_MODULE));
    ASSERT_EQ(dup2(standardInput, STDIN_FILENO), STDIN_FILENO);
    close(standardInput);
    EXPECT_EQ(result, Result::Loaded) << loader.ErrorString().toStdString();
}

// Two Qt versions in one process crash, so the other Qt's module and its Qt
// never get mapped.
TEST(ModuleLoader, aModuleForTheOtherQtIsRefusedNamingBothVersions)
{
    const QString path = QStringLiteral(RECENTOR_OTHER_QT_MODULE);
    if (!QFileInfo::exists(path))
        GTEST_SKIP() << "the other Qt's build is not there: " << path.toStdString();
    // One arg call fills both places marked %1: a major version of 5 gives libQt5Core.so.5.
    const QString otherCore = QStringLiteral("libQt%1Core.so.%1").arg(RECENTOR_OTHER_QT_MAJOR);
    ASSERT_FALSE(IsMapped(otherCore.toLatin1().constData()));

    HostServices::ModuleLoader loader;
    // Loading a good module first shows that a refused load also lets go of the module held before
    // it, which the last check confirms.
    ASSERT_EQ(loader.Load(QStringLiteral(TEST_PLUGIN_MODULE)), Result::Loaded);
    EXPECT_EQ(loader.Load(path), Result::OtherQtVersion);
    EXPECT_FALSE(loader.IsLoaded());
    EXPECT_EQ(loader.ErrorString(),
              QStringLiteral("%1 was built for Qt %2, but this host runs Qt %3")
                  .arg(path)
                  .arg(RECENTOR_OTHER_QT_MAJOR)
                  .arg(QT_VERSION_MAJOR));
    EXPECT_FALSE(IsMapped(RECENTOR_OTHER_QT_MODULE));
    EXPECT_FALSE(IsMapped(otherCore.toLatin1().constData()));
    EXPECT_FALSE(IsMapped(TEST_PLUGIN_MODULE));
}

// The same without the other build: a small library file that names only
// the other Qt's libraries.
TEST(ModuleLoader, aLibraryNeedingTheOtherQtIsRefusedWithoutMappingIt)
{
    const QString path = QStringLiteral(TEST_OTHER_QT_LIBRARY);
    const QString otherCore = QStringLiteral("libQt%1Core.so.%1").arg(RECENTOR_OTHER_QT_MAJOR);
    HostServices::ModuleLoader loader;
    EXPECT_EQ(loader.Load(path), Result::OtherQtVersion);
    EXPECT_TRUE(loader.ErrorString().startsWith(
        QStringLiteral("%1 was built for Qt %2").arg(path).arg(RECENTOR_OTHER_QT_MAJOR)))
        << loader.ErrorString().toStdString();
    EXPECT_FALSE(IsMapped(TEST_OTHER_QT_LIBRARY));
    EXPECT_FALSE(IsMapped(otherCore.toLatin1().constData()));
}

TEST(ModuleLoader, unloadingUnmapsTheFile)
{
    {
        HostServices::ModuleLoader loader;
        ASSERT_EQ(loader.Load(QStringLiteral(TEST_PLUGIN_MODULE)), Result::Loaded);
        EXPECT_TRUE(IsMapped(TEST_PLUGIN_MODULE));
        loader.Unload();
        EXPECT_FALSE(loader.IsLoaded());
        EXPECT_FALSE(IsMapped(TEST_PLUGIN_MODULE));
        // A loader can be used again after Unload. This second load is left for the destructor to
        // undo at the end of the block.
        ASSERT_EQ(loader.Load(QStringLiteral(TEST_PLUGIN_MODULE)), Result::Loaded);
    }
    EXPECT_FALSE(IsMapped(TEST_PLUGIN_MODULE));
}

TEST(ModuleLoader, aKeptModuleStaysMappedAfterTheLoader)
{
    {
        // The mapping outlasts this test, so it uses TEST_KEPT_MODULE: keeping the ordinary
        // plug-in module would upset tests that later expect that one to be unmapped.
        HostServices::ModuleLoader loader;
        ASSERT_EQ(loader.Load(QStringLiteral(TEST_KEPT_MODULE)), Result::Loaded);
        loader.KeepLoaded();
    }
    EXPECT_TRUE(IsMapped(TEST_KEPT_MODULE));
}

TEST(ModuleLoader, entryPointsAreCalledThroughTheLoader)
{
    HostServices::ModuleLoader loader;
    ASSERT_EQ(loader.Load(QStringLiteral(TEST_PLUGIN_MODULE)), Result::Loaded);
    loader.Initialize(nullptr);
    // The stub CreatePlugin in TestModule.cpp returns null for whatever name it gets, so null is
    // the answer expected here and no sign of a failed call.
    EXPECT_EQ(loader.CreatePlugin(L"RecentorPlugin"), nullptr);
}

} // namespace
