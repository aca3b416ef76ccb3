#pragma once

#include "HostOptions.h"
#include "StateFile.h"

#include "host/sigslot/sigslot.h"

#include <boost/shared_ptr.hpp>

#include <QObject>

#include <memory>

class QAction;

namespace Common {
class URI;
}

namespace ReferenceHost {

class ActionRouter;
class ExclusionNotice;
class FailureGuard;
class HostApplication;
class MainWindow;
class HistoryModule;
class StateData;
class TextDocumentDispatcher;
class Translations;

// One run of the host: builds the services and the window, loads the
// module, restores the application state, opens the documents asked for,
// keeps the state file current, and takes everything down in the order the
// module needs (plug-ins before the module file, the module's dialogs with
// the window before that).
class HostSession : public QObject, public sigslot::has_slots<sigslot::single_threaded>
{
    Q_OBJECT

public:
    explicit HostSession(HostOptions options);
    ~HostSession() override;

    void Start();
    void Shutdown();
    int GetExitCode() const;

    MainWindow* GetWindow() const;
    const boost::shared_ptr<TextDocumentDispatcher>& GetDispatcher() const;
    HostApplication& GetApplication() const;
    // Saves every plug-in's state and writes the state file.
    void SaveState();

private:
    void LoadModule();
    void RestoreState();
    void ConnectActions();
    void OpenDocument(const QString& path);
    void OnDocumentRecorded(const Common::URI& uri, const std::wstring& name, bool flag);
    void OnFileMenuAboutToShow();
    void OnRoutedAction(QAction* action);
    void OnOpen();
    void OnSaveAs();
    void OnPreferences();
    void OnCloseRequested(bool* allowed);
    bool SaveModified();
    void WatchPluginDialogs();
    void TakeScreenshot();
    void FinishScreenshot();

    HostOptions options;
    // Before everything that shows text.
    std::unique_ptr<Translations> translations;
    std::unique_ptr<HostApplication> application;
    std::unique_ptr<FailureGuard> guard;
    std::unique_ptr<MainWindow> window;
    boost::shared_ptr<TextDocumentDispatcher> dispatcher;
    std::unique_ptr<HistoryModule> module;
    std::unique_ptr<ActionRouter> router;
    std::unique_ptr<ExclusionNotice> exclusionNotice;
    boost::shared_ptr<StateData> state;
    StateFile stateFile;
    bool saveFailureShown = false;
    bool shutDown = false;
    int exitCode = 0;
};

} // namespace ReferenceHost
