#include "host/Application/ModuleLoader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>

#include <string>

namespace {

using Result = HostServices::ModuleLoader::Result;

bool IsMapped(const char* path)
{
    void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr)
        return false;
    dlclose(handle);
    return true;
}

struct LoadCase
{
    const char* row;
    QString path; // empty: a text file made by the test
    Result expected;
};

class ModuleLoaderLoad : public testing::TestWithParam<LoadCase>
{
};

TEST_P(ModuleLoaderLoad, tellsWhatTheFileIs)
{
    QTemporaryDir folder;
    QString path = GetParam().path;
    if (path.isEmpty()) {
        path = folder.filePath(QStringLiteral("RecentorPlugin.so"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a library\n");
    }
    HostServices::ModuleLoader loader;
    EXPECT_EQ(loader.Load(path), GetParam().expected);
    EXPECT_EQ(loader.IsLoaded(), GetParam().expected == Result::Loaded);
    if (GetParam().expected == Result::NotLoadable) {
        EXPECT_FALSE(loader.ErrorString().isEmpty());
    }
    // A refused file stays loaded nowhere.
    if (GetParam().expected == Result::NoEntryPoints) {
        EXPECT_FALSE(IsMapped(TEST_PLAIN_LIBRARY));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ModuleLoaderLoad,
    testing::Values(LoadCase{"pluginModule", QStringLiteral(TEST_PLUGIN_MODULE), Result::Loaded},
                    LoadCase{"libraryWithoutEntryPoints", QStringLiteral(TEST_PLAIN_LIBRARY),
                             Result::NoEntryPoints},
                    LoadCase{"missingFile", QStringLiteral("/nonexistent/RecentorPlugin.so"),
                             Result::NotLoadable},
                    LoadCase{"textFile", QString(), Result::NotLoadable}),
    [](const auto& info) { return std::string(info.param.row); });

TEST(ModuleLoader, unloadingUnmapsTheFile)
{
    {
        HostServices::ModuleLoader loader;
        ASSERT_EQ(loader.Load(QStringLiteral(TEST_PLUGIN_MODULE)), Result::Loaded);
        EXPECT_TRUE(IsMapped(TEST_PLUGIN_MODULE));
        loader.Unload();
        EXPECT_FALSE(loader.IsLoaded());
        EXPECT_FALSE(IsMapped(TEST_PLUGIN_MODULE));
        ASSERT_EQ(loader.Load(QStringLiteral(TEST_PLUGIN_MODULE)), Result::Loaded);
    }
    EXPECT_FALSE(IsMapped(TEST_PLUGIN_MODULE));
}

TEST(ModuleLoader, aKeptModuleStaysMappedAfterTheLoader)
{
    {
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
    EXPECT_EQ(loader.CreatePlugin(L"RecentorPlugin"), nullptr);
}

} // namespace
