#pragma once

#include "host/Application/IHelpService.h"
#include "host/Kit/HostKitExport.h"

#include <boost/shared_ptr.hpp>

#include <QLocale>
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

    // The resource that holds a topic's page in the language of `locale`,
    // else in English; empty when there is none.
    static QString ResourceFor(const QString& topic, const QLocale& locale = QLocale());
    QTextBrowser* GetWindow() const;

private:
    // Keeps the window out of reach of the modal dialog's blocking.
    void FollowModalDialog();
    QTextBrowser* CreateWindow() const;
    // Over the window help was asked from, inside its screen.
    void PlaceOver(const QWidget* asking);

    boost::shared_ptr<MessageService> messages;
    QPointer<QTextBrowser> window;
};

} // namespace HostKit
