#pragma once

#include "HostOptions.h"

#include <boost/shared_ptr.hpp>

#include <QObject>

#include <memory>

namespace ReferenceHost {

class ExclusionNotice;
class FailureGuard;
class FileMenuController;
class HostApplication;
class MainWindow;
class HistoryModule;
class ScreenshotRunner;
class SessionState;
class TextDocumentDispatcher;
class Translations;

// One run of the host: builds the services and the window, loads the
// module, restores the application state, opens the documents asked for,
// and takes everything down in the order the module needs (plug-ins before
// the module file, the module's dialogs with the window before that).
class HostSession : public QObject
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
    const SessionState& GetState() const;
    // Saves every plug-in's state and writes the state file.
    void SaveState();

private:
    void LoadModule();

    HostOptions options;
    // Before everything that shows text.
    std::unique_ptr<Translations> translations;
    std::unique_ptr<HostApplication> application;
    std::unique_ptr<FailureGuard> guard;
    std::unique_ptr<MainWindow> window;
    boost::shared_ptr<TextDocumentDispatcher> dispatcher;
    std::unique_ptr<HistoryModule> module;
    std::unique_ptr<ExclusionNotice> exclusionNotice;
    std::unique_ptr<SessionState> state;
    std::unique_ptr<FileMenuController> menus;
    std::unique_ptr<ScreenshotRunner> screenshot;
    bool shutDown = false;
    int exitCode = 0;
};

} // namespace ReferenceHost
