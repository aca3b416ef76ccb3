#pragma once

#include "host/Kit/HostKitExport.h"

#include <boost/shared_ptr.hpp>

#include <QString>

#include <string>
#include <vector>

namespace Oru {
class IPlugin;
class IPreferencesHandler;
class IState;
} // namespace Oru

namespace HostKit {

// The preferences pages the host shows, each with the handler that fills it.
// Handlers do not announce their pages, so the host knows them by the
// handler plug-in's identifier.
class HOST_KIT_EXPORT PreferencesPages
{
public:
    struct Page
    {
        boost::shared_ptr<Oru::IPlugin> plugin;
        Oru::IPreferencesHandler* handler;
        std::wstring pageId;
        QString title;
    };

    // Adds the known pages of `plugin` if it is a preferences handler, and
    // the plug-in itself to the states a preferences session may change.
    void AddPlugin(const boost::shared_ptr<Oru::IPlugin>& plugin);
    void Clear();
    const std::vector<Page>& GetPages() const;
    // Each handler once, in page order.
    std::vector<Oru::IPreferencesHandler*> GetHandlers() const;
    // The plug-ins that keep state, which pages may change as they are edited.
    const std::vector<boost::shared_ptr<Oru::IState>>& GetStates() const;

private:
    std::vector<Page> pages;
    std::vector<boost::shared_ptr<Oru::IState>> states;
};

} // namespace HostKit
