#include "host/Kit/State/SessionState.h"

#include "host/Kit/Services/MessageService.h"
#include "host/Kit/Session/FailureGuard.h"
#include "host/Kit/Session/HistoryModule.h"

#include "framework/IPlugin.h"
#include "framework/IState.h"
#include "host/Application/MemoryStateData.h"
#include "host/Common/Exception.h"
#include "host/Common/NullLogContext.h"
#include "host/Common/URI.h"
#include "host/Persistence/HistoryStore.h"
#include "host/Persistence/Resolver.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace HostKit {

namespace {

// When the history was last cleared in any instance, as UTC text with
// milliseconds: changes not saved yet that were made before it are gone.
const wchar_t* const ClearedKey = L"historyClearedAt";

qint64 ClearTimeOf(const HostServices::MemoryStateData& data)
{
    const std::vector<std::wstring> text = data.GetStringList(ClearedKey);
    if (text.size() != 1)
        return 0;
    const QDateTime time =
        QDateTime::fromString(QString::fromStdWString(text.front()), Qt::ISODateWithMs);
    return time.isValid() ? time.toMSecsSinceEpoch() : 0;
}

void SetClearTime(HostServices::MemoryStateData& data, qint64 time)
{
    const QString text = QDateTime::fromMSecsSinceEpoch(time).toUTC().toString(Qt::ISODateWithMs);
    data.SetStringList(ClearedKey, {text.toStdWString()}, true);
}

boost::shared_ptr<Persistence::HistoryStore> FindHistoryStore()
{
    Common::NullLogContext log;
    try {
        return boost::dynamic_pointer_cast<Persistence::HistoryStore>(
            Persistence::Resolver::Instance().Resolve(Common::URI("zentrova.history://", true), log,
                                                      0x70));
    } catch (const Common::Exception&) {
        return {};
    }
}

} // namespace

SessionState::SessionState(const QString& path, const HistoryModule& module,
                           const FailureGuard& guard, boost::shared_ptr<MessageService> messages)
    : file(path), module(module), guard(guard), messages(std::move(messages)),
      data(boost::make_shared<HostServices::MemoryStateData>()), store(FindHistoryStore())
{
}

SessionState::~SessionState()
{
    if (store)
        store->SetChangeObserver(nullptr);
}

const StateFile& SessionState::GetFile() const
{
    return file;
}

void SessionState::Start()
{
    file.RemoveStaleTemporaries();
    const QString problem = file.Load(*data);
    if (!problem.isEmpty())
        messages->ShowError(problem);
    // Told once: a file that is not used is not saved either.
    failureShown = !file.IsWritable();
    RestorePlugins();
    RememberSaved();
    if (store) {
        store->SetChangeObserver(
            [this](const Persistence::HistoryChange& change) { OnHistoryChanged(change); });
    }
    Watch();
}

void SessionState::RestorePlugins()
{
    const HistoryJournal::Pause pause(journal);
    for (const auto& plugin : module.GetPlugins()) {
        if (auto participant = boost::dynamic_pointer_cast<Oru::IState>(plugin))
            guard.Run([&] { participant->RestoreState(data); });
    }
}

void SessionState::SavePlugins()
{
    for (const auto& plugin : module.GetPlugins()) {
        if (auto participant = boost::dynamic_pointer_cast<Oru::IState>(plugin))
            guard.Run([&] { participant->SaveState(data); });
    }
}

// What the plug-ins would save now, as text: a save that would write
// nothing new of this instance's is left out, lock and all.
void SessionState::RememberSaved()
{
    SavePlugins();
    saved = StateFile::Serialise(*data);
}

void SessionState::Save()
{
    if (stopped)
        return;
    SavePlugins();
    if (journal.IsEmpty() && StateFile::Serialise(*data) == saved) {
        messages->LogEvent(QLatin1String("state unchanged: ") + file.GetPath());
        return;
    }
    const QString problem =
        file.Update([this](HostServices::MemoryStateData& current, bool changed) {
            if (changed && store) {
                // Another instance saved: its list, then this one's changes on it.
                *data = current;
                TakeInOthersState();
            }
            SavePlugins();
            // Told to the others, so that they drop what they made before it.
            if (journal.LastClearTime() > ClearTimeOf(*data))
                SetClearTime(*data, journal.LastClearTime());
            current = *data;
        });
    Report(problem);
}

void SessionState::Report(const QString& problem)
{
    if (problem.isEmpty()) {
        journal.Clear();
        saved = StateFile::Serialise(*data);
        failureShown = false;
        messages->LogEvent(QLatin1String("state saved: ") + file.GetPath());
        WatchFolder();
        return;
    }
    // One message per run of failures: a full disk should not bring up a
    // box for every document opened.
    if (!failureShown) {
        failureShown = true;
        messages->ShowError(problem);
    }
}

void SessionState::Stop()
{
    if (stopped)
        return;
    Save();
    stopped = true;
    if (store)
        store->SetChangeObserver(nullptr);
    delete watcher;
    watcher = nullptr;
}

void SessionState::OnHistoryChanged(const Persistence::HistoryChange& change)
{
    if (!journal.Add(change) || savePending || stopped)
        return;
    // Queued: the plug-in that made the change finishes its work first.
    savePending = true;
    QTimer::singleShot(0, this, [this] {
        savePending = false;
        Save();
    });
}

void SessionState::Watch()
{
    if (!file.IsWritable())
        return;
    // The folder, not only the file: each save replaces the file by another.
    watcher = new QFileSystemWatcher(this);
    connect(watcher, &QFileSystemWatcher::directoryChanged, this, &SessionState::OnFileChanged);
    connect(watcher, &QFileSystemWatcher::fileChanged, this, &SessionState::OnFileChanged);
    WatchFolder();
}

// The folder may only come into being with the first save, this
// instance's or another's: until then the nearest folder above it is
// watched, to see it appear.
void SessionState::WatchFolder()
{
    if (!watcher)
        return;
    const QFileInfo info(file.GetResolvedPath());
    QFileInfo folder(info.absolutePath());
    while (!folder.exists() && !folder.isRoot())
        folder.setFile(folder.path());
    const QStringList watched = watcher->directories();
    if (!watched.contains(folder.absoluteFilePath())) {
        if (!watched.isEmpty())
            watcher->removePaths(watched);
        watcher->addPath(folder.absoluteFilePath());
    }
    if (info.exists() && !watcher->files().contains(info.absoluteFilePath()))
        watcher->addPath(info.absoluteFilePath());
}

void SessionState::OnFileChanged()
{
    if (refreshPending || stopped)
        return;
    refreshPending = true;
    QTimer::singleShot(0, this, [this] {
        refreshPending = false;
        WatchFolder();
        if (file.Refresh(*data) && store) {
            TakeInOthersState();
            RememberSaved();
        }
    });
}

void SessionState::TakeInOthersState()
{
    journal.ForgetUntil(ClearTimeOf(*data));
    {
        // The plug-in enters a saved list but keeps its own for an empty
        // one: an empty list saved by another instance is a clear, too.
        const HistoryJournal::Pause pause(journal);
        store->ClearHistory();
    }
    RestorePlugins();
    // Changes not saved yet stay this instance's own.
    journal.Replay(*store);
}

} // namespace HostKit
