#pragma once

#include "host/Application/HostServicesExport.h"
#include "host/Application/IPreferencesManager.h"

#include <QString>

namespace HostServices {

// Restores a plug-in's defaults from a preferences file in one folder, by
// handing the file's values to the plug-in's state restore (a
// MemoryStateData). The file format: docs/preferences-defaults.md.
class HOST_SERVICES_EXPORT PreferencesManager : public Oru::IPreferencesManager
{
public:
    explicit PreferencesManager(QString defaultsFolder);
    ~PreferencesManager() override;

    // Throws Common::Exception naming the file and the fault when the file
    // is missing, unreadable or malformed, or the plug-in takes no state.
    void RestorePluginDefaults(boost::shared_ptr<Oru::IPlugin> plugin,
                               const std::wstring& fileName) override;

    QString GetDefaultsFolder() const;

private:
    QString defaultsFolder;
};

} // namespace HostServices
