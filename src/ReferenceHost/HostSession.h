#pragma once

#include "HostOptions.h"

#include <boost/shared_ptr.hpp>

#include <QObject>

#include <memory>

namespace HostKit {
class ExclusionNotice;
class FailureGuard;
class HostApplication;
class HistoryModule;
class SessionState;
class Translations;
} // namespace HostKit

namespace ReferenceHost {

class FileMenuController;
class MainWindow;
class ScreenshotRunner;
class TextDocumentDispatcher;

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

    // The user's language for the host, the kit and the module, whose
    // catalogues ship beside the module (found as HistoryModule finds it
    // when `modulePath` is empty).
    static std::unique_ptr<HostKit::Translations> LoadTranslations(const QString& modulePath);

    void Start();
    void Shutdown();
    int GetExitCode() const;

    MainWindow* GetWindow() const;
    const boost::shared_ptr<TextDocumentDispatcher>& GetDispatcher() const;
    HostKit::HostApplication& GetApplication() const;
    const HostKit::SessionState& GetState() const;
    // Saves every plug-in's state and writes the state file.
    void SaveState();

private:
    void LoadModule();

    HostOptions options;
    // Before everything that shows text.
    std::unique_ptr<HostKit::Translations> translations;
    std::unique_ptr<HostKit::HostApplication> application;
    std::unique_ptr<HostKit::FailureGuard> guard;
    std::unique_ptr<MainWindow> window;
    boost::shared_ptr<TextDocumentDispatcher> dispatcher;
    std::unique_ptr<HostKit::HistoryModule> module;
    std::unique_ptr<HostKit::ExclusionNotice> exclusionNotice;
    std::unique_ptr<HostKit::SessionState> state;
    std::unique_ptr<FileMenuController> menus;
    std::unique_ptr<ScreenshotRunner> screenshot;
    bool shutDown = false;
    int exitCode = 0;
};

} // namespace ReferenceHost
