#pragma once

#include "host/Application/IPreferencesManager.h"
#include "host/Kit/HostKitExport.h"

#include "host/Kit/Preferences/PreferencesPages.h"

namespace HostKit {

// The host's preferences framework: the pages its Preferences dialog shows,
// and the restoring of a plug-in's defaults from its preferences file, which
// is left to the shared preferences manager.
class HOST_KIT_EXPORT PreferencesService : public Oru::IPreferencesManager
{
public:
    PreferencesService();
    ~PreferencesService() override;

    void RestorePluginDefaults(boost::shared_ptr<Oru::IPlugin> plugin,
                               const std::wstring& fileName) override;

    // The manager that reads the preferences files; until one is set, every
    // restore fails with a message.
    void SetDefaults(boost::shared_ptr<Oru::IPreferencesManager> manager);
    PreferencesPages& GetPages();

private:
    boost::shared_ptr<Oru::IPreferencesManager> defaults;
    PreferencesPages pages;
};

} // namespace HostKit
