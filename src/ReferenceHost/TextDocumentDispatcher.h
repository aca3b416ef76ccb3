#pragma once

#include "host/Kit/Documents/DocumentDispatcher.h"
#include "host/Kit/Documents/DocumentFile.h"

#include <QPointer>
#include <QString>

#include <functional>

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

    // How a save asks before writing over a file that replaced the
    // document, and where a document opened read-only is noted. Without
    // them such a save does not happen and the note is not shown.
    void SetPrompts(HostKit::DocumentFile::Confirm confirm,
                    std::function<void(const QString&)> notify);

    // A document that is already open is brought to front and announced again.
    void OpenPath(const QString& path) override;

    // These throw Common::Exception with a message for the user when they
    // fail.
    void SaveCurrent();
    void SaveCurrentAs(const QString& path);
    bool HasCurrent() const;
    // False for a document that cannot be saved back unchanged.
    bool CanSaveCurrent() const;

private:
    void Write(int index, const QString& path);

    QPointer<DocumentTabs> tabs;
    HostKit::DocumentFile::Confirm confirm;
    std::function<void(const QString&)> notify;
};

} // namespace ReferenceHost
