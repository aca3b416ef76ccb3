#pragma once

#include "framework/IPlugin.h"
#include "host/Common/URI.h"
#include "host/OtdPluginInterfaces/OtdPluginInterfacesExport.h"
#include "host/sigslot/sigslot.h"

#include <string>

namespace OtdPluginInterfaces {

// The identifier a host registers its dispatcher under.
inline constexpr wchar_t DispatcherPluginId[] = L"OtdPlugin.plugin.ObjectTypeDispatcherPlugin";

// The sibling plug-in that opens documents by type and announces every
// document it opens or saves.
class OTD_PLUGIN_INTERFACES_EXPORT IObjectTypeDispatcherPlugin : public Oru::IPlugin
{
public:
    using DocumentSignal =
        sigslot::signal3<const Common::URI&, const std::wstring&, bool, sigslot::single_threaded>;

    ~IObjectTypeDispatcherPlugin() override;

    // Whether a document at `uri` is of a type this dispatcher can open. The
    // module never asks; the operation keeps its place first, so that
    // OpenDocument stays the second one after those of Oru::IPlugin.
    virtual bool CanOpenDocument(const Common::URI& uri) = 0;
    // Opens the document; throws Common::Exception when it cannot.
    virtual bool OpenDocument(const Common::URI& uri, const std::wstring& typeName,
                              const std::wstring& viewName, int flags,
                              const std::wstring& options) = 0;
    // The SIGSLOT_VERSION of the sigslot.h this dispatcher was compiled
    // with; receivers refuse to connect to signals of another version.
    // Inline on purpose, so that each dispatcher answers with its own copy
    // of the header; a dispatcher has no reason to override it.
    virtual int GetSignalHeaderVersion() const { return SIGSLOT_VERSION; }

    // Arguments: the document's URI, its name, whether it is new.
    DocumentSignal DocumentOpened;
    DocumentSignal DocumentSaved;
};

} // namespace OtdPluginInterfaces
