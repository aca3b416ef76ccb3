#pragma once

#include "host/Kit/HostKitExport.h"
#include "host/Kit/State/HistoryJournal.h"
#include "host/Kit/State/StateFile.h"

#include <boost/shared_ptr.hpp>

#include <QObject>

class QFileSystemWatcher;

namespace Persistence {
class HistoryStore;
struct HistoryChange;
} // namespace Persistence

namespace HostServices {
class MemoryStateData;
}

namespace HostKit {

class FailureGuard;
class MessageService;
class HistoryModule;

// The application state of one session: restores it into the plug-ins at
// start, saves it whenever the history changes and at the end, merging this
// instance's own changes into what other instances saved meanwhile, and
// takes in what they save while it runs.
class HOST_KIT_EXPORT SessionState : public QObject
{
    Q_OBJECT

public:
    SessionState(const QString& path, const HistoryModule& module, const FailureGuard& guard,
                 boost::shared_ptr<MessageService> messages);
    ~SessionState() override;

    void Start();
    // Saves every plug-in's state, merged into the file as it is now.
    void Save();
    // The last save; nothing is saved afterwards.
    void Stop();

    const StateFile& GetFile() const;

private:
    void OnHistoryChanged(const Persistence::HistoryChange& change);
    void OnFileChanged();
    void RestorePlugins();
    void TakeInOthersState();
    void SavePlugins();
    void RememberSaved();
    void Watch();
    void WatchFolder();
    void Report(const QString& problem);

    StateFile file;
    const HistoryModule& module;
    const FailureGuard& guard;
    boost::shared_ptr<MessageService> messages;
    boost::shared_ptr<HostServices::MemoryStateData> data;
    boost::shared_ptr<Persistence::HistoryStore> store;
    HistoryJournal journal;
    QByteArray saved;
    QFileSystemWatcher* watcher = nullptr;
    bool savePending = false;
    bool refreshPending = false;
    bool failureShown = false;
    bool stopped = false;
};

} // namespace HostKit
