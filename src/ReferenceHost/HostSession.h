#pragma once

#include "HostOptions.h"

#include <boost/shared_ptr.hpp>

#include <QObject>

#include <memory>

namespace HostKit {
class HistorySession;
class Translations;
class HostApplication;
class SessionState;
} // namespace HostKit

namespace ReferenceHost {

class FileMenuController;
class MainWindow;
class ScreenshotRunner;
class TextDocumentDispatcher;

// One run of the editor on the kit's history session: builds the window,
// opens the documents asked for, and takes down its own pieces before the
// session takes down the window and the module.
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
    HostOptions options;
    // Before the window: it is built in the user's language.
    std::unique_ptr<HostKit::HistorySession> kit;
    // Handed to the kit at Start, which then takes it down with the module.
    std::unique_ptr<MainWindow> windowUntilStarted;
    MainWindow* window;
    boost::shared_ptr<TextDocumentDispatcher> dispatcher;
    std::unique_ptr<FileMenuController> menus;
    std::unique_ptr<ScreenshotRunner> screenshot;
    bool shutDown = false;
    int exitCode = 0;
};

} // namespace ReferenceHost
