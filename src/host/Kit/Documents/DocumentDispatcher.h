#pragma once

#include "host/Kit/HostKitExport.h"
#include "host/OtdPluginInterfaces/IObjectTypeDispatcherPlugin.h"

#include <QString>

namespace HostKit {

// What every host's dispatcher does the same way: it is registered under
// the identifier the module looks for, opens a recent entry by its local
// path, removes an entry whose document was deleted, and announces each
// document under its canonical path. A host derives and opens documents in
// its own views.
class HOST_KIT_EXPORT DocumentDispatcher : public OtdPluginInterfaces::IObjectTypeDispatcherPlugin
{
public:
    static const std::wstring Id;

    ~DocumentDispatcher() override;

    const std::wstring& GetId() const override;
    void Activate() override;
    void Deactivate() override;
    bool CanOpenDocument(const Common::URI& uri) override;
    // A recent entry: opened through OpenPath. When that fails because the
    // document was deleted, the entry is removed from the history and the
    // message says so.
    bool OpenDocument(const Common::URI& uri, const std::wstring& typeName,
                      const std::wstring& viewName, int flags,
                      const std::wstring& options) override;

    // Opens the document and announces it with AnnounceOpened; throws
    // Common::Exception with a message for the user when it cannot.
    virtual void OpenPath(const QString& path) = 0;

    static Common::URI URIOf(const QString& path);
    // Links and other spellings resolved, so that one file is one document;
    // a file still to be made is placed in its folder's resolved path.
    static QString CanonicalPath(const QString& requested);
    // Removes the history entry of a document that no longer exists while
    // its folder does; true if it was removed. A missing folder may be an
    // unplugged drive, and an unreadable file may be readable later: both
    // keep their entries.
    static bool RemoveIfDeleted(const Common::URI& uri);

protected:
    void AnnounceOpened(const QString& path);
    void AnnounceSaved(const QString& path);
};

} // namespace HostKit
