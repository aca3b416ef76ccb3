/*
 * Collects, plug-in by plug-in, what a preferences session needs: pages to show and state it may
 * change. AddPlugin fills both lists by testing which interfaces the plug-in implements, and the
 * getters read them until Clear empties both. Pages appear in the order their plug-ins were added.
 */
#include "host/Kit/Preferences/PreferencesPages.h"

#include "framework/IPlugin.h"
#include "framework/IPreferencesHandler.h"
#include "framework/IState.h"

#include <boost/pointer_cast.hpp>

#include <QCoreApplication>

#include <algorithm>

namespace HostKit {

namespace {

// The title is untranslated source text; AddPlugin translates it under the same "PreferencesPages"
// context that marks it in the table.
struct KnownPage
{
    const wchar_t* pluginId;
    const wchar_t* pageId;
    const char* title;
};

const KnownPage KnownPages[] = {
    {L"RecentorPlugin.plugin.RecentorPluginPreferences", L"RecentorPlugin_Options",
     QT_TRANSLATE_NOOP("PreferencesPages", "History")},
};

} // namespace

void PreferencesPages::AddPlugin(const boost::shared_ptr<Oru::IPlugin>& plugin)
{
    // State is kept even for a plug-in that handles no preferences, so this comes before the early
    // return.
    if (auto state = boost::dynamic_pointer_cast<Oru::IState>(plugin))
        states.push_back(state);
    auto* handler = dynamic_cast<Oru::IPreferencesHandler*>(plugin.get());
    if (handler == nullptr)
        return;
    for (const KnownPage& known : KnownPages) {
        if (plugin->GetId() == known.pluginId) {
            // The raw handler pointer stays valid because the page also holds the plug-in that
            // owns it.
            pages.push_back({plugin, handler, known.pageId,
                             QCoreApplication::translate("PreferencesPages", known.title)});
        }
    }
}

void PreferencesPages::Clear()
{
    pages.clear();
    states.clear();
}

const std::vector<PreferencesPages::Page>& PreferencesPages::GetPages() const
{
    return pages;
}

// The pointers carry no ownership, so use them only while the plug-ins are held elsewhere, as the
// pages do until Clear.
std::vector<Oru::IPreferencesHandler*> PreferencesPages::GetHandlers() const
{
    std::vector<Oru::IPreferencesHandler*> handlers;
    for (const Page& page : pages) {
        if (std::find(handlers.begin(), handlers.end(), page.handler) == handlers.end())
            handlers.push_back(page.handler);
    }
    return handlers;
}

const std::vector<boost::shared_ptr<Oru::IState>>& PreferencesPages::GetStates() const
{
    return states;
}

} // namespace HostKit
