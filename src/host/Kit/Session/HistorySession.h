#pragma once

#include "host/Kit/HostKitExport.h"
#include "host/Kit/Session/SessionOptions.h"

#include <boost/shared_ptr.hpp>

#include <memory>

class QMainWindow;

namespace HostKit {

class DocumentDispatcher;
class ExclusionNotice;
class FailureGuard;
class HistoryModule;
class HostApplication;
class RecentDocumentsMenu;
class SessionState;
class Translations;

// Everything a host needs around the module, in the order the module needs
// it. Created first, so that the host's window is built in the user's
// language; started with the host's dispatcher and window, which it then
// owns: at the end the window goes with the module's dialogs while the
// module's code is still loaded, then the plug-ins, then the module file.
class HOST_KIT_EXPORT HistorySession
{
public:
    explicit HistorySession(SessionOptions options);
    ~HistorySession();
    HistorySession(const HistorySession&) = delete;
    HistorySession& operator=(const HistorySession&) = delete;

    // The translations a session installs, for a host that shows text
    // before it has one (its --help).
    static std::unique_ptr<Translations> LoadTranslations(const SessionOptions& options);

    // Loads the module (a failure is shown, and the host runs without
    // history), restores the state and binds the menu's plug-ins. The
    // dispatcher must be registered before the module's plug-ins exist.
    void Start(boost::shared_ptr<DocumentDispatcher> dispatcher,
               std::unique_ptr<QMainWindow> window);
    // Opens a document as the user does; a failure is shown.
    bool Open(const QString& path);
    // Saves every plug-in's state and writes the state file.
    void SaveState();
    // The last save, then everything taken down; the destructor does it too.
    void Stop();

    HostApplication& Application() const;
    const FailureGuard& Guard() const;
    RecentDocumentsMenu& Menu() const;
    const SessionState& State() const;
    const HistoryModule& Module() const;
    QMainWindow* Window() const;

private:
    void LoadModule();

    SessionOptions options;
    // Before everything that shows text.
    std::unique_ptr<Translations> translations;
    std::unique_ptr<HostApplication> application;
    std::unique_ptr<FailureGuard> guard;
    std::unique_ptr<HistoryModule> module;
    std::unique_ptr<SessionState> state;
    std::unique_ptr<RecentDocumentsMenu> menu;
    boost::shared_ptr<DocumentDispatcher> dispatcher;
    std::unique_ptr<QMainWindow> window;
    std::unique_ptr<ExclusionNotice> exclusionNotice;
    bool stopped = false;
};

} // namespace HostKit
