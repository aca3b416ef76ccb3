#pragma once

#include "host/Kit/Documents/DocumentDispatcher.h"

#include <QPointer>
#include <QString>

namespace ReferenceHost {

class DocumentTabs;

// The editor's dispatcher: opens local text documents into tabs, saves
// them, and announces each document it opened or saved.
class TextDocumentDispatcher : public HostKit::DocumentDispatcher
{
public:
    // Larger files are not text an editor tab should hold.
    static constexpr qint64 MaxDocumentSize = qint64{32} * 1024 * 1024;

    explicit TextDocumentDispatcher(DocumentTabs* tabs);
    ~TextDocumentDispatcher() override;

    // A document that is already open is brought to front and announced again.
    void OpenPath(const QString& path) override;

    // These throw Common::Exception with a message for the user when they
    // fail.
    void SaveCurrent();
    void SaveCurrentAs(const QString& path);
    bool HasCurrent() const;

private:
    void Write(int index, const QString& path);

    QPointer<DocumentTabs> tabs;
};

} // namespace ReferenceHost
