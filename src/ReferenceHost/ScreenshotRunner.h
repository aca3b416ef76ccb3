#pragma once

#include <boost/shared_ptr.hpp>

#include <QObject>
#include <QString>

class QImage;
class QPixmap;

namespace HostKit {
class MessageService;
} // namespace HostKit

namespace ReferenceHost {

class MainWindow;

// Takes the pictures of the documentation: the window with its File menu
// open and the first recent entry highlighted, or the module's History
// Properties dialog. Runs on timers so the window system can map and paint
// each step, writes the picture, then quits the application.
class ScreenshotRunner : public QObject
{
    Q_OBJECT

public:
    enum class View
    {
        FileMenu,
        HistoryProperties,
    };
    // The option value naming each view; false for an unknown name.
    static bool ViewFromName(const QString& name, View& view);

    ScreenshotRunner(MainWindow& window, boost::shared_ptr<HostKit::MessageService> messages,
                     QString file, View view);
    ~ScreenshotRunner() override;

    void Start();
    // 0 once the picture was written, 1 otherwise.
    int GetExitCode() const;

private:
    void OpenFileMenu();
    void FinishFileMenu();
    void OpenHistoryProperties();
    void FinishHistoryProperties();
    void Write(const QImage& picture);

    MainWindow& window;
    boost::shared_ptr<HostKit::MessageService> messages;
    QString file;
    View view;
    int exitCode = 1;
};

} // namespace ReferenceHost
