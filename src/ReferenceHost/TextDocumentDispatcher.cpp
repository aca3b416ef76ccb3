/*
 * Opens and saves documents in a tab widget that it does not own, and throws with a message for
 * the user when a request cannot be met. A requested path goes through CanonicalPath before it is
 * compared with the open tabs, so the lookup uses one form of the path. Both save methods end in
 * Write. The pointer to the tabs turns null when the widget is destroyed, so the public methods
 * test it before use.
 */
#include "TextDocumentDispatcher.h"

#include "DocumentTabs.h"
#include "host/Kit/Documents/DocumentFile.h"

#include "host/Common/Exception.h"

#include <QCoreApplication>
#include <QDir>

namespace ReferenceHost {

namespace {

[[noreturn]] void Fail(const QString& message)
{
    throw Common::Exception(message.toStdWString());
}

// Each text is marked where it is written, so that lupdate finds it.
QString Tr(const char* text)
{
    return QCoreApplication::translate("TextDocumentDispatcher", text);
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

TextDocumentDispatcher::TextDocumentDispatcher(DocumentTabs* tabs) : tabs(tabs) {}

TextDocumentDispatcher::~TextDocumentDispatcher() = default;

void TextDocumentDispatcher::SetPrompts(HostKit::DocumentFile::Confirm newConfirm,
                                        std::function<void(const QString&)> newNotify)
{
    confirm = std::move(newConfirm);
    notify = std::move(newNotify);
}

void TextDocumentDispatcher::OpenPath(const QString& requested)
{
    if (!tabs)
        Fail(Tr(QT_TRANSLATE_NOOP("TextDocumentDispatcher",
                                  "There is no window to show documents in.")));
    const QString path = CanonicalPath(requested);
    const int open = tabs->IndexOf(path);
    if (open >= 0) {
        tabs->setCurrentIndex(open);
    } else {
        HostKit::DocumentFile file = HostKit::DocumentFile::Read(path, MaxDocumentSize);
        // Taken before the file is moved into its tab, because `file` must not be read after that.
        const QString reason = file.ReadOnlyReason();
        tabs->AddDocument(path, std::move(file));
        AnnounceOpened(path);
        if (!reason.isEmpty() && notify)
            notify(Tr(QT_TRANSLATE_NOOP("TextDocumentDispatcher",
                                        "\"%1\" is open read-only: %2, and saving it would "
                                        "change it."))
                       .arg(Native(path), reason));
        return;
    }
    AnnounceOpened(path);
}

bool TextDocumentDispatcher::HasCurrent() const
{
    // The current index is -1 when there are no tabs.
    return tabs && tabs->currentIndex() >= 0;
}

bool TextDocumentDispatcher::CanSaveCurrent() const
{
    // HasCurrent comes first, so FileAt is not reached with a null pointer or an index of -1.
    return HasCurrent() && tabs->FileAt(tabs->currentIndex())->ReadOnlyReason().isEmpty();
}

void TextDocumentDispatcher::SaveCurrent()
{
    if (!HasCurrent())
        Fail(Tr(QT_TRANSLATE_NOOP("TextDocumentDispatcher", "There is no document to save.")));
    const int index = tabs->currentIndex();
    Write(index, tabs->PathAt(index));
}

void TextDocumentDispatcher::SaveCurrentAs(const QString& requested)
{
    if (!HasCurrent())
        Fail(Tr(QT_TRANSLATE_NOOP("TextDocumentDispatcher", "There is no document to save.")));
    const QString path = CanonicalPath(requested);
    const int other = tabs->IndexOf(path);
    // Saving onto the current tab's own path is allowed. With tab 0 current, a path open in tab 2
    // is refused, while an index of 0 or -1 goes on to Write.
    if (other >= 0 && other != tabs->currentIndex())
        Fail(Tr(QT_TRANSLATE_NOOP("TextDocumentDispatcher",
                                  "\"%1\" is open in another tab; close it first."))
                 .arg(Native(path)));
    Write(tabs->currentIndex(), path);
}

void TextDocumentDispatcher::Write(int index, const QString& path)
{
    // When Save returns false the tab is not marked and nothing is announced, yet the method
    // returns normally. Failures reach the caller as exceptions.
    if (!tabs->FileAt(index)->Save(path, tabs->TextAt(index), confirm))
        return;
    tabs->MarkSaved(index, path);
    AnnounceSaved(path);
}

} // namespace ReferenceHost
