#include "TextDocumentDispatcher.h"

#include "DocumentTabs.h"
#include "host/Kit/State/AtomicFileWriter.h"

#include "host/Common/Exception.h"
#include "host/Common/NullLogContext.h"
#include "host/Common/Path.h"
#include "host/Persistence/HistoryStore.h"
#include "host/Persistence/Resolver.h"

#include <boost/pointer_cast.hpp>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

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

// Links and other spellings resolved, so that one file is one document; a
// file still to be made is placed in its folder's resolved path.
QString CanonicalPath(const QString& requested)
{
    const QFileInfo info(requested);
    QString file = info.canonicalFilePath();
    if (!file.isEmpty())
        return file;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                            : QDir(folder).filePath(info.fileName());
}

QString ReadText(const QString& path)
{
    QFile file(path);
    if (QFileInfo(path).isDir())
        Fail(Tr(QT_TRANSLATE_NOOP("TextDocumentDispatcher", "\"%1\" is a folder, not a document."))
                 .arg(Native(path)));
    if (!file.open(QIODevice::ReadOnly))
        Fail(Tr(QT_TRANSLATE_NOOP("TextDocumentDispatcher",
                                  "The document \"%1\" could not be opened: %2."))
                 .arg(Native(path), file.errorString()));
    if (file.size() > TextDocumentDispatcher::MaxDocumentSize)
        Fail(Tr(QT_TRANSLATE_NOOP("TextDocumentDispatcher",
                                  "The document \"%1\" is too large to open as text."))
                 .arg(Native(path)));
    const QByteArray bytes = file.readAll();
    if (bytes.left(8192).contains('\0'))
        Fail(Tr(QT_TRANSLATE_NOOP("TextDocumentDispatcher",
                                  "The document \"%1\" is not a text document."))
                 .arg(Native(path)));
    return QString::fromUtf8(bytes);
}

// The document is gone while its folder is still there. A folder that is
// missing too may be an unplugged drive or a share not connected, and a
// file that is there but cannot be read may be readable again later.
bool IsDeleted(const QString& path)
{
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &info) == 0 || errno != ENOENT)
        return false;
    return QFileInfo(QFileInfo(path).absolutePath()).isDir();
}

bool RemoveFromHistory(const Common::URI& uri)
{
    Common::NullLogContext log;
    const auto store = boost::dynamic_pointer_cast<Persistence::HistoryStore>(
        Persistence::Resolver::Instance().Resolve(Common::URI("zentrova.history://", true), log,
                                                  0x70));
    return store && store->RemoveEntry(uri);
}

} // namespace

const std::wstring TextDocumentDispatcher::Id = OtdPluginInterfaces::DispatcherPluginId;

TextDocumentDispatcher::TextDocumentDispatcher(DocumentTabs* tabs) : tabs(tabs) {}

TextDocumentDispatcher::~TextDocumentDispatcher() = default;

const std::wstring& TextDocumentDispatcher::GetId() const
{
    return Id;
}

void TextDocumentDispatcher::Activate() {}

void TextDocumentDispatcher::Deactivate() {}

Common::URI TextDocumentDispatcher::URIOf(const QString& path)
{
    return Common::URIFromPath(Common::Path(path.toStdWString(), std::wstring()));
}

bool TextDocumentDispatcher::CanOpenDocument(const Common::URI& uri)
{
    if (!uri.IsFile())
        return false;
    const QFileInfo info(QString::fromStdWString(Common::PathFromURI(uri).AsString()));
    return info.isFile() && info.isReadable();
}

bool TextDocumentDispatcher::OpenDocument(const Common::URI& uri, const std::wstring& /*typeName*/,
                                          const std::wstring& /*viewName*/, int /*flags*/,
                                          const std::wstring& /*options*/)
{
    if (!uri.IsFile())
        Fail(Tr(QT_TRANSLATE_NOOP("TextDocumentDispatcher", "\"%1\" is not a local document."))
                 .arg(QString::fromStdString(uri.toString())));
    const QString path = QString::fromStdWString(Common::PathFromURI(uri).AsString());
    try {
        OpenPath(path);
    } catch (const Common::Exception&) {
        // A recent entry whose document was deleted would fail on every
        // click; the check runs only now, never while the menu is built.
        if (!IsDeleted(path) || !RemoveFromHistory(uri))
            throw;
        Fail(Tr(QT_TRANSLATE_NOOP("TextDocumentDispatcher",
                                  "The document \"%1\" no longer exists and was removed from the "
                                  "recent documents."))
                 .arg(Native(path)));
    }
    return true;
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
        tabs->AddDocument(path, ReadText(path));
    }
    DocumentOpened(URIOf(path), QFileInfo(path).fileName().toStdWString(), false);
}

bool TextDocumentDispatcher::HasCurrent() const
{
    return tabs && tabs->currentIndex() >= 0;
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
    if (other >= 0 && other != tabs->currentIndex())
        Fail(Tr(QT_TRANSLATE_NOOP("TextDocumentDispatcher",
                                  "\"%1\" is open in another tab; close it first."))
                 .arg(Native(path)));
    Write(tabs->currentIndex(), path);
}

void TextDocumentDispatcher::Write(int index, const QString& path)
{
    const QString problem = HostKit::AtomicFileWriter::Write(path, tabs->TextAt(index).toUtf8());
    if (!problem.isEmpty())
        Fail(Tr(QT_TRANSLATE_NOOP("TextDocumentDispatcher",
                                  "The document \"%1\" could not be saved: %2."))
                 .arg(Native(path), problem));
    tabs->MarkSaved(index, path);
    DocumentSaved(URIOf(path), QFileInfo(path).fileName().toStdWString(), false);
}

} // namespace ReferenceHost
