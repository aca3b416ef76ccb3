#pragma once

#include "host/Application/IHelpService.h"
#include "host/Kit/HostKitExport.h"

#include <boost/shared_ptr.hpp>

#include <QPointer>

class QTextBrowser;

namespace HostKit {

class MessageService;

// Shows the host's bundled help pages, addressed by topic path
// ("Client/dl_preferences_history.html"), in one help window.
class HOST_KIT_EXPORT HelpService : public Oru::IHelpService
{
public:
    explicit HelpService(boost::shared_ptr<MessageService> messages);
    ~HelpService() override;

    // Throws Common::Exception for a topic that has no page.
    void ShowHelpTopic(const std::wstring& topic) override;

    // The resource that holds a topic's page.
    static QString ResourceFor(const QString& topic);
    QTextBrowser* GetWindow() const;

private:
    // Keeps the window out of reach of the modal dialog's blocking.
    void FollowModalDialog();

    boost::shared_ptr<MessageService> messages;
    QPointer<QTextBrowser> window;
};

} // namespace HostKit
