#include "HostProcess.h"

#include "host/Common/Path.h"
#include "host/Common/URI.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// Each test gets its own configuration folder and documents outside the
// system's temporary folder's reach: the host never records what lies in
// its excluded folder, so tests name one of their own.
class EndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(dir.path()).mkpath(QStringLiteral("config"));
        QDir(dir.path()).mkpath(QStringLiteral("docs"));
        QDir(dir.path()).mkpath(QStringLiteral("excluded"));
    }

    QString ConfigHome() const { return dir.path() + QStringLiteral("/config"); }
    QString StatePath() const
    {
        return ConfigHome() + QStringLiteral("/Recentor/recentor-host/state.json");
    }
    QString Excluded() const { return dir.path() + QStringLiteral("/excluded"); }

    QString Document(const QString& name, const QString& folder = QStringLiteral("docs"))
    {
        QString path = dir.path() + QLatin1Char('/') + folder + QLatin1Char('/') + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("some text\n");
        return path;
    }

    static QString UriOf(const QString& path)
    {
        const Common::URI uri = Common::URIFromPath(Common::Path(path.toStdWString(), {}));
        return QString::fromStdString(uri.toString());
    }

    QStringList Standard(const QStringList& arguments) const
    {
        return QStringList{QStringLiteral("--module"), QStringLiteral(RECENTOR_MODULE_PATH),
                           QStringLiteral("--excluded-location"), Excluded()} +
               arguments;
    }

    bool RunHost(const QStringList& arguments, HostProcess* used = nullptr)
    {
        HostProcess local(ConfigHome());
        HostProcess& host = used ? *used : local;
        const bool finished = host.Run(arguments);
        EXPECT_EQ(host.GetExitCode(), 0) << host.GetErrorLines().join('\n').toStdString();
        return finished;
    }

    QByteArray StateBytes() const
    {
        QFile file(StatePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList SavedHistory() const
    {
        const QJsonObject values = QJsonDocument::fromJson(StateBytes())
                                       .object()
                                       .value(QStringLiteral("values"))
                                       .toObject();
        QStringList uris;
        for (const auto& uri : values.value(QStringLiteral("MRUHistoryItems"))
                                   .toObject()
                                   .value(QStringLiteral("strings"))
                                   .toArray())
            uris << uri.toString();
        return uris;
    }

    QTemporaryDir dir;
};

TEST_F(EndToEndTest, documentsFromTheCommandLineAreRememberedMostRecentFirst)
{
    const QString a = Document(QStringLiteral("a.txt"));
    const QString b = Document(QStringLiteral("b.txt"));
    const QString c = Document(QStringLiteral("c.txt"));
    ASSERT_TRUE(RunHost(Standard({QStringLiteral("--quit-after-load"), a, b, c})));
    ASSERT_TRUE(RunHost(Standard({QStringLiteral("--quit-after-load")})));

    EXPECT_EQ(SavedHistory(), (QStringList{UriOf(c), UriOf(b), UriOf(a)}));
}

TEST_F(EndToEndTest, documentsInTheExcludedFolderAreNotRecorded)
{
    const QString kept = Document(QStringLiteral("kept.txt"));
    const QString scratch = Document(QStringLiteral("scratch.txt"), QStringLiteral("excluded"));
    ASSERT_TRUE(RunHost(Standard({QStringLiteral("--quit-after-load"), kept, scratch})));

    EXPECT_EQ(SavedHistory(), QStringList{UriOf(kept)});
}

TEST_F(EndToEndTest, theTemporaryFolderIsExcludedByDefault)
{
    QDir(dir.path()).mkpath(QStringLiteral("tmp"));
    const QString kept = Document(QStringLiteral("kept.txt"));
    const QString scratch = Document(QStringLiteral("scratch.txt"), QStringLiteral("tmp"));
    HostProcess host(ConfigHome());
    host.SetEnvironment(QStringLiteral("TMPDIR"), dir.path() + QStringLiteral("/tmp"));
    ASSERT_TRUE(RunHost({QStringLiteral("--module"), QStringLiteral(RECENTOR_MODULE_PATH),
                         QStringLiteral("--quit-after-load"), kept, scratch},
                        &host));

    EXPECT_EQ(SavedHistory(), QStringList{UriOf(kept)});
}

TEST_F(EndToEndTest, helpNamesTheExcludedFolder)
{
    const QString temporary = dir.path() + QStringLiteral("/tmp");
    QDir().mkpath(temporary);
    HostProcess host(ConfigHome());
    host.SetEnvironment(QStringLiteral("TMPDIR"), temporary);
    ASSERT_TRUE(RunHost({QStringLiteral("--help")}, &host));

    const QString help = host.GetOutput();
    EXPECT_TRUE(help.contains(QStringLiteral("--excluded-location <folder>")))
        << help.toStdString();
    EXPECT_TRUE(help.contains(QStringLiteral("never added to the recent documents")))
        << help.toStdString();
    EXPECT_TRUE(help.contains(temporary)) << help.toStdString();
}

TEST_F(EndToEndTest, aKilledHostKeepsTheDocumentItOpened)
{
    const QString a = Document(QStringLiteral("a.txt"));
    HostProcess host(ConfigHome());
    ASSERT_TRUE(host.StartUntil(Standard({a}), QStringLiteral("opened: ") + a))
        << host.GetErrorLines().join('\n').toStdString();
    host.Kill();
    ASSERT_TRUE(RunHost(Standard({QStringLiteral("--quit-after-load")})));

    EXPECT_EQ(SavedHistory(), QStringList{UriOf(a)});
}

TEST_F(EndToEndTest, stateFileIsPrivateToTheUser)
{
    ASSERT_TRUE(RunHost(
        Standard({QStringLiteral("--quit-after-load"), Document(QStringLiteral("a.txt"))})));
    EXPECT_EQ(QFile::permissions(StatePath()), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadUser | QFileDevice::WriteUser);
}

TEST_F(EndToEndTest, aMissingModuleIsReportedOnceAndTheHistoryIsKept)
{
    const QString a = Document(QStringLiteral("a.txt"));
    ASSERT_TRUE(RunHost(Standard({QStringLiteral("--quit-after-load"), a})));
    const QByteArray before = StateBytes();
    const QString missing = dir.path() + QStringLiteral("/nowhere/RecentorPlugin.so");

    HostProcess host(ConfigHome());
    ASSERT_TRUE(RunHost({QStringLiteral("--module"), missing, QStringLiteral("--quit-after-load"),
                         Document(QStringLiteral("b.txt"))},
                        &host));

    ASSERT_EQ(host.GetMessages().size(), 1) << host.GetErrorLines().join('\n').toStdString();
    EXPECT_TRUE(host.GetMessages().front().contains(missing));
    EXPECT_TRUE(host.GetErrorLines().join('\n').contains(QStringLiteral("opened: ")));
    EXPECT_EQ(StateBytes(), before);
}

TEST_F(EndToEndTest, aBrokenModuleFileIsReportedOnce)
{
    const QString broken = Document(QStringLiteral("RecentorPlugin.so"));
    HostProcess host(ConfigHome());
    ASSERT_TRUE(
        RunHost({QStringLiteral("--module"), broken, QStringLiteral("--quit-after-load")}, &host));
    ASSERT_EQ(host.GetMessages().size(), 1) << host.GetErrorLines().join('\n').toStdString();
    EXPECT_TRUE(host.GetMessages().front().contains(broken));
}

TEST_F(EndToEndTest, aCorruptStateFileIsReportedOnceAndKeptAside)
{
    QDir().mkpath(QFileInfo(StatePath()).absolutePath());
    QByteArray garbage;
    for (int i = 0; i < 256; ++i)
        garbage.append(static_cast<char>((i * 73 + 11) & 0xFF));
    {
        QFile file(StatePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    const QString a = Document(QStringLiteral("a.txt"));
    HostProcess host(ConfigHome());
    ASSERT_TRUE(RunHost(Standard({QStringLiteral("--quit-after-load"), a}), &host));

    ASSERT_EQ(host.GetMessages().size(), 1) << host.GetErrorLines().join('\n').toStdString();
    const QStringList aside = QDir(QFileInfo(StatePath()).absolutePath())
                                  .entryList({QStringLiteral("state.json.bad-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(host.GetMessages().front().contains(aside.front()));
    QFile kept(QFileInfo(StatePath()).absolutePath() + QLatin1Char('/') + aside.front());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), garbage);
    EXPECT_EQ(SavedHistory(), QStringList{UriOf(a)});
}

TEST_F(EndToEndTest, aDocumentThatCannotBeOpenedIsReportedAndTheOthersOpen)
{
    const QString a = Document(QStringLiteral("a.txt"));
    const QString missing = dir.path() + QStringLiteral("/docs/missing.txt");
    HostProcess host(ConfigHome());
    ASSERT_TRUE(RunHost(Standard({QStringLiteral("--quit-after-load"), missing, a}), &host));

    ASSERT_EQ(host.GetMessages().size(), 1) << host.GetErrorLines().join('\n').toStdString();
    EXPECT_TRUE(host.GetMessages().front().contains(missing));
    EXPECT_EQ(SavedHistory(), QStringList{UriOf(a)});
}

} // namespace
