// The reference host's state, measured on the code it runs (a whole host
// session with the real module, its state file on disk) against the plain
// form of the same visible work in this binary: tools/bench.sh pairs each
// benchmark with the floor its name or label gives.

#include "ReferenceHost/HostSession.h"
#include "host/Kit/Services/HostApplication.h"
#include "host/Kit/State/StateFile.h"

#include "framework/IPlugin.h"
#include "framework/IState.h"
#include "host/Application/IPluginManager.h"
#include "host/Application/MemoryStateData.h"
#include "host/Common/NullLogContext.h"
#include "host/Common/Path.h"
#include "host/Common/StringConversion.h"
#include "host/Common/URI.h"
#include "host/Persistence/IFileStore.h"
#include "host/Persistence/IRecentorSettings.h"
#include "host/Persistence/Resolver.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int EntryCount = 10;

boost::shared_ptr<Persistence::IRecentorSettings> History()
{
    Common::NullLogContext log;
    return boost::dynamic_pointer_cast<Persistence::IRecentorSettings>(
        Persistence::Resolver::Instance().Resolve(Common::URI("zentrova.history://", true), log,
                                                  0x70));
}

Common::URI DocumentURI(int index)
{
    return Common::URIFromPath(Common::Path(
        L"/home/user/Documents/report-" + std::to_wstring(index) + L".txt", std::wstring()));
}

// A host session over a state file in a folder of its own; the history
// holds ten entries.
class Host
{
public:
    Host()
    {
        History()->ClearHistory();
        options.modulePath = QStringLiteral(RECENTOR_MODULE_PATH);
        options.stateFile = dir.path() + QStringLiteral("/state/state.json");
        options.excludedLocation = dir.path() + QStringLiteral("/excluded");
        options.logMessages = true;
        options.quitAfterLoad = true;
    }

    ~Host() { History()->ClearHistory(); }

    ReferenceHost::HostSession& Start()
    {
        session = std::make_unique<ReferenceHost::HostSession>(options);
        session->Start();
        History()->SetMaxHistoryItems(EntryCount);
        for (int index = 0; index < EntryCount; ++index)
            History()->RecordOpened(DocumentURI(index), L"", false);
        session->SaveState();
        return *session;
    }

    // Today's plain save, as the host made it before: every plug-in's state
    // into memory, serialised, written and committed.
    void PlainSave()
    {
        for (const boost::shared_ptr<Oru::IPlugin>& plugin : Plugins()) {
            if (auto participant = boost::dynamic_pointer_cast<Oru::IState>(plugin))
                participant->SaveState(plain);
        }
        QSaveFile file(options.stateFile);
        file.open(QIODevice::WriteOnly);
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.write(HostKit::StateFile::Serialise(*plain));
        file.commit();
        // A save counts as done once its rename is on disk too.
        const int folder =
            ::open(QFile::encodeName(QFileInfo(options.stateFile).absolutePath()).constData(),
                   O_RDONLY | O_DIRECTORY);
        ::fsync(folder);
        ::close(folder);
    }

    std::vector<boost::shared_ptr<Oru::IPlugin>> Plugins() const
    {
        std::vector<boost::shared_ptr<Oru::IPlugin>> plugins;
        for (const wchar_t* id : {L"RecentorPlugin.plugin.RecentorPlugin",
                                  L"RecentorPlugin.plugin.RecentorPluginPreferences"}) {
            if (auto plugin = session->GetApplication().GetPluginManager()->GetPlugin(id, true))
                plugins.push_back(plugin);
        }
        return plugins;
    }

    QTemporaryDir dir;
    ReferenceHost::HostOptions options;
    std::unique_ptr<ReferenceHost::HostSession> session;
    boost::shared_ptr<HostServices::MemoryStateData> plain =
        boost::make_shared<HostServices::MemoryStateData>();
};

// One document recorded, then saved: the save's own changes are a new
// front entry each time, so every save writes.
void BM_StateSave(benchmark::State& state)
{
    Host host;
    ReferenceHost::HostSession& session = host.Start();
    int next = 0;
    for (auto _ : state) {
        History()->RecordOpened(DocumentURI(next++ % EntryCount), L"", false);
        session.SaveState();
    }
    state.SetLabel("target:1.5");
    session.Shutdown();
}
BENCHMARK(BM_StateSave)->Unit(benchmark::kMicrosecond);

void BM_StateSaveBaseline(benchmark::State& state)
{
    Host host;
    host.Start();
    int next = 0;
    for (auto _ : state) {
        History()->RecordOpened(DocumentURI(next++ % EntryCount), L"", false);
        host.PlainSave();
    }
    host.session->Shutdown();
}
BENCHMARK(BM_StateSaveBaseline)->Unit(benchmark::kMicrosecond);

// The same save when another instance wrote the file meanwhile: its list is
// read back and this instance's change made on it.
void BM_StateSaveAfterAnotherInstance(benchmark::State& state)
{
    Host host;
    ReferenceHost::HostSession& session = host.Start();
    HostKit::StateFile other(host.options.stateFile);
    HostServices::MemoryStateData theirs;
    theirs.SetInteger(L"maxHistoryItems", EntryCount, true);
    std::vector<std::wstring> theirEntries;
    for (int index = 0; index < EntryCount; ++index)
        theirEntries.push_back(Common::ToWString(DocumentURI(100 + index).toString()));
    int next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::rotate(theirEntries.begin(), theirEntries.begin() + 1, theirEntries.end());
        theirs.SetStringList(L"MRUHistoryItems", theirEntries, true);
        other.Save(theirs);
        state.ResumeTiming();
        History()->RecordOpened(DocumentURI(next++ % EntryCount), L"", false);
        session.SaveState();
    }
    state.SetLabel("floor:BM_StateSaveBaseline");
    session.Shutdown();
}
BENCHMARK(BM_StateSaveAfterAnotherInstance)->Unit(benchmark::kMicrosecond);

// Starts and ends a session over a state file of ten entries.
void BM_StartBaseline(benchmark::State& state)
{
    Host host;
    host.Start();
    host.session->Shutdown();
    for (auto _ : state) {
        ReferenceHost::HostSession session(host.options);
        session.Start();
        session.Shutdown();
    }
}
BENCHMARK(BM_StartBaseline)->Unit(benchmark::kMillisecond);

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// Each start finds the damage again: `plant` puts it in place unmeasured,
// and what the start set aside is removed.
void StartWithDamage(benchmark::State& state, const std::function<void(const QString&)>& plant)
{
    Host host;
    host.Start();
    host.session->Shutdown();
    const QString path = host.options.stateFile;
    const QDir folder = QFileInfo(path).absoluteDir();
    for (auto _ : state) {
        state.PauseTiming();
        for (const QString& aside :
             folder.entryList({QStringLiteral("state.json.bad-*")}, QDir::Files | QDir::System))
            QFile::remove(folder.filePath(aside));
        ::unlink(QFile::encodeName(path).constData());
        plant(path);
        state.ResumeTiming();
        ReferenceHost::HostSession session(host.options);
        session.Start();
        session.Shutdown();
    }
    state.SetLabel("floor:BM_StartBaseline target:1.5");
}

void BM_StartWithDamagedState(benchmark::State& state, const char* kind)
{
    // Written once and linked into place for each start, so no start runs
    // while the disk is still busy writing the previous copy.
    const QTemporaryDir source;
    const QString huge = source.path() + QStringLiteral("/huge.json");
    const std::string name(kind);
    if (name == "fiftyMegabyteEntry") {
        WriteFile(huge, R"({"format": "recentor-host-state", "version": 1, "values": {)"
                        R"("maxHistoryItems": {"integer": 4}, "MRUHistoryItems": {"strings": )"
                        R"(["file:///)" +
                            QByteArray(50 * 1024 * 1024, 'x') + R"("]}}})");
        ::sync();
    }
    StartWithDamage(state, [&name, &huge](const QString& path) {
        if (name == "fiftyMegabyteEntry")
            ::link(QFile::encodeName(huge).constData(), QFile::encodeName(path).constData());
        else if (name == "fifo")
            ::mkfifo(QFile::encodeName(path).constData(), 0600);
        else if (name == "devZero")
            QFile::link(QStringLiteral("/dev/zero"), path);
        else if (name == "wrongType")
            WriteFile(path, R"({"format": "recentor-host-state", "version": 1, "values": {)"
                            R"("maxHistoryItems": {"strings": ["4"]}}})");
    });
}
BENCHMARK_CAPTURE(BM_StartWithDamagedState, fiftyMegabyteEntry, "fiftyMegabyteEntry")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartWithDamagedState, fifo, "fifo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartWithDamagedState, devZero, "devZero")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartWithDamagedState, wrongType, "wrongType")->Unit(benchmark::kMillisecond);

} // namespace
