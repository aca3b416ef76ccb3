/*
 * Opens documents by URI, announces them to listeners and drops history entries whose document is
 * gone. OpenDocument turns a URI into a local path and hands it to the host's OpenPath. Only when
 * that throws does it look at the disk, through RemoveIfDeleted, to choose between a notice that
 * the entry was removed, the original failure, or that failure with a remark on the missing
 * folder. Announcements go the other way, from path to URI.
 */
#include "host/Kit/Documents/DocumentDispatcher.h"

#include "host/Kit/Session/Notice.h"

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

namespace HostKit {

namespace {

[[noreturn]] void Fail(const QString& message)
{
    throw Common::Exception(message.toStdWString());
}

// Each text is marked where it is written, so that lupdate finds it.
QString Tr(const char* text)
{
    return QCoreApplication::translate("DocumentDispatcher", text);
}

QString PathOf(const Common::URI& uri)
{
    return QString::fromStdWString(Common::PathFromURI(uri).AsString());
}

bool IsDeleted(const QString& path)
{
    struct stat info
    {
    };
    // lstat looks at a link itself, so a dangling link counts as present. Only ENOENT can mean a
    // deletion; a refused permission, for example, leaves the entry alone.
    if (::lstat(QFile::encodeName(path).constData(), &info) == 0 || errno != ENOENT)
        return false;
    // ENOENT also comes when a parent folder is missing, so the folder must still be there: with
    // /media/usb gone, /media/usb/a.txt does not count as deleted.
    return QFileInfo(QFileInfo(path).absolutePath()).isDir();
}

// The path goes out as given, so callers resolve it with CanonicalPath first if one file is to
// have one URI.
void Announce(OtdPluginInterfaces::IObjectTypeDispatcherPlugin::DocumentSignal& signal,
              const QString& path)
{
    signal(DocumentDispatcher::URIOf(path), QFileInfo(path).fileName().toStdWString(), false);
}

} // namespace

const std::wstring DocumentDispatcher::Id = OtdPluginInterfaces::DispatcherPluginId;

DocumentDispatcher::~DocumentDispatcher() = default;

const std::wstring& DocumentDispatcher::GetId() const
{
    return Id;
}

void DocumentDispatcher::Activate() {}

void DocumentDispatcher::Deactivate() {}

Common::URI DocumentDispatcher::URIOf(const QString& path)
{
    return Common::URIFromPath(Common::Path(path.toStdWString(), std::wstring()));
}

QString DocumentDispatcher::CanonicalPath(const QString& requested)
{
    const QFileInfo info(requested);
    QString file = info.canonicalFilePath();
    if (!file.isEmpty())
        return file;
    // canonicalFilePath is empty for a file that does not exist, so the folder is resolved alone:
    // if /docs links to /data, a new /docs/a.txt becomes /data/a.txt. When the folder is missing
    // too, the path is only made absolute and cleaned.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                            : QDir(folder).filePath(info.fileName());
}

bool DocumentDispatcher::RemoveIfDeleted(const Common::URI& uri)
{
    if (!uri.IsFile() || !IsDeleted(PathOf(uri)))
        return false;
    Common::NullLogContext log;
    const auto store = boost::dynamic_pointer_cast<Persistence::HistoryStore>(
        Persistence::Resolver::Instance().Resolve(Common::URI("zentrova.history://", true), log,
                                                  0x70));
    // Without a history store the answer is false, so OpenDocument reports the failure and does
    // not claim a removal.
    return store && store->RemoveEntry(uri);
}

bool DocumentDispatcher::CanOpenDocument(const Common::URI& uri)
{
    if (!uri.IsFile())
        return false;
    const QFileInfo info(PathOf(uri));
    return info.isFile() && info.isReadable();
}

bool DocumentDispatcher::OpenDocument(const Common::URI& uri, const std::wstring& /*typeName*/,
                                      const std::wstring& /*viewName*/, int /*flags*/,
                                      const std::wstring& /*options*/)
{
    if (!uri.IsFile())
        Fail(Tr(QT_TRANSLATE_NOOP("DocumentDispatcher", "\"%1\" is not a local document."))
                 .arg(QString::fromStdString(uri.toString())));
    const QString path = PathOf(uri);
    try {
        OpenPath(path);
    } catch (const Common::Exception& failure) {
        // A recent entry whose document was deleted would fail on every
        // click; the check runs only now, never while the menu is built.
        if (RemoveIfDeleted(uri)) {
            throw Notice(Tr(QT_TRANSLATE_NOOP("DocumentDispatcher",
                                              "The document \"%1\" no longer exists and was "
                                              "removed from the recent documents."))
                             .arg(QDir::toNativeSeparators(path))
                             .toStdWString());
        }
        // Reached when nothing was removed. With the folder in place, the first failure says
        // enough and is passed on unchanged.
        const QString folder = QFileInfo(path).absolutePath();
        if (QFileInfo::exists(folder))
            throw;
        Fail(QString::fromWCharArray(failure.GetExceptionMessage()) + QLatin1String("\n\n") +
             Tr(QT_TRANSLATE_NOOP("DocumentDispatcher",
                                  "Its folder \"%1\" is missing as a whole, so the entry was kept "
                                  "in the recent documents: the folder may come back, as a "
                                  "removable drive or a network share does."))
                 .arg(QDir::toNativeSeparators(folder)));
    }
    return true;
}

void DocumentDispatcher::AnnounceOpened(const QString& path)
{
    Announce(DocumentOpened, path);
}

void DocumentDispatcher::AnnounceSaved(const QString& path)
{
    Announce(DocumentSaved, path);
}

} // namespace HostKit
