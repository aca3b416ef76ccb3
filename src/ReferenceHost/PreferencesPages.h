#pragma once

#include <boost/shared_ptr.hpp>

#include <QString>

#include <string>
#include <vector>

namespace Oru {
class IPlugin;
class IPreferencesHandler;
} // namespace Oru

namespace ReferenceHost {

// The preferences pages the host shows, each with the handler that fills it.
// Handlers do not announce their pages, so the host knows them by the
// handler plug-in's identifier.
class PreferencesPages
{
public:
    struct Page
    {
        boost::shared_ptr<Oru::IPlugin> plugin;
        Oru::IPreferencesHandler* handler;
        std::wstring pageId;
        QString title;
    };

    // Adds the known pages of `plugin` if it is a preferences handler.
    void AddPlugin(const boost::shared_ptr<Oru::IPlugin>& plugin);
    void Clear();
    const std::vector<Page>& GetPages() const;
    // Each handler once, in page order.
    std::vector<Oru::IPreferencesHandler*> GetHandlers() const;

private:
    std::vector<Page> pages;
};

} // namespace ReferenceHost
