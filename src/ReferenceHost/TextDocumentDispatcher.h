#pragma once

#include "host/OtdPluginInterfaces/IObjectTypeDispatcherPlugin.h"

#include <QPointer>
#include <QString>

namespace ReferenceHost {

class DocumentTabs;

// The host's dispatcher: opens local text documents into tabs, saves them,
// and announces each document it opened or saved.
class TextDocumentDispatcher : public OtdPluginInterfaces::IObjectTypeDispatcherPlugin
{
public:
    static const std::wstring Id;
    // Larger files are not text an editor tab should hold.
    static constexpr qint64 MaxDocumentSize = qint64{32} * 1024 * 1024;

    explicit TextDocumentDispatcher(DocumentTabs* tabs);
    ~TextDocumentDispatcher() override;

    const std::wstring& GetId() const override;
    void Activate() override;
    void Deactivate() override;
    bool CanOpenDocument(const Common::URI& uri) override;
    // A document that is already open is brought to front and announced again.
    bool OpenDocument(const Common::URI& uri, const std::wstring& typeName,
                      const std::wstring& viewName, int flags,
                      const std::wstring& options) override;

    // Host conveniences; all throw Common::Exception with a message for the
    // user when they fail.
    void OpenPath(const QString& path);
    void SaveCurrent();
    void SaveCurrentAs(const QString& path);
    bool HasCurrent() const;

    static Common::URI URIOf(const QString& path);

private:
    void Write(int index, const QString& path);

    QPointer<DocumentTabs> tabs;
};

} // namespace ReferenceHost
