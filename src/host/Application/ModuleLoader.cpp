#include "host/Application/ModuleLoader.h"

#include "host/Application/ElfDependencies.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace HostServices {

namespace {

// Each text is marked where it is written, so that lupdate finds it.
QString Tr(const char* text)
{
    return QCoreApplication::translate("HostServices::ModuleLoader", text);
}

// The major version in the name of a Qt core library ("libQt6Core.so.6",
// Qt 4's "libQtCore.so.4"), 0 for any other library.
int QtVersionOf(const QByteArray& library)
{
    static const QRegularExpression core(QStringLiteral("^libQt\\d*Core\\.so\\.(\\d+)"));
    const QRegularExpressionMatch match = core.match(QString::fromLatin1(library));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QString CannotOpen(const QString& path, const QString& reason)
{
    return Tr(QT_TRANSLATE_NOOP("HostServices::ModuleLoader", "%1 cannot be opened: %2"))
        .arg(path, reason);
}

// Opened without blocking, so that a FIFO in the module's place cannot hang
// the host; only a regular file is kept open.
bool OpenRegularFile(const QString& path, QFile& file, QString& problem)
{
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        problem = CannotOpen(path, qt_error_string(errno));
        return false;
    }
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        problem = Tr(QT_TRANSLATE_NOOP("HostServices::ModuleLoader", "%1 is not a file")).arg(path);
        return false;
    }
    if (file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(descriptor);
    problem = CannotOpen(path, file.errorString());
    return false;
}

QString DescribeProblem(ElfDependencies::Problem problem, const QString& path)
{
    switch (problem) {
    case ElfDependencies::Problem::None:
        break;
    case ElfDependencies::Problem::NotElf:
        return Tr(QT_TRANSLATE_NOOP("HostServices::ModuleLoader", "%1 is not an ELF file"))
            .arg(path);
    case ElfDependencies::Problem::OtherSystem:
        return Tr(QT_TRANSLATE_NOOP("HostServices::ModuleLoader",
                                    "%1 was built for another kind of system"))
            .arg(path);
    case ElfDependencies::Problem::NotSharedLibrary:
        return Tr(QT_TRANSLATE_NOOP("HostServices::ModuleLoader", "%1 is not a shared library"))
            .arg(path);
    case ElfDependencies::Problem::Damaged:
        return Tr(QT_TRANSLATE_NOOP("HostServices::ModuleLoader",
                                    "%1 is damaged: the libraries it needs cannot be read"))
            .arg(path);
    }
    return QString();
}

} // namespace

ModuleLoader::ModuleLoader() = default;

ModuleLoader::~ModuleLoader()
{
    if (!keepLoaded)
        Unload();
}

ModuleLoader::Result ModuleLoader::Load(const QString& path)
{
    Unload();
    errorString.clear();
    const Result checked = Check(path);
    if (checked != Result::Loaded)
        return checked;
    // The checked file itself: QLibrary tries decorated names (libX.so)
    // only when the name as given does not exist.
    library.setFileName(QFileInfo(path).absoluteFilePath());
    // Unresolved symbols fail here, not in the middle of a menu click; the
    // module's symbols stay local (RTLD_LOCAL), apart from other plug-ins.
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library.load())
        return Refuse(Result::NotLoadable, library.errorString());
    initialize = reinterpret_cast<InitializeFunction>(library.resolve("Initialize"));
    createPlugin = reinterpret_cast<CreatePluginFunction>(library.resolve("CreatePlugin"));
    if (initialize == nullptr || createPlugin == nullptr) {
        const QString why = library.errorString();
        Unload();
        return Refuse(Result::NoEntryPoints, why);
    }
    return Result::Loaded;
}

// Reads the file without loading it: loading runs the constructors of the
// module and of every library it needs, the other Qt's among them.
ModuleLoader::Result ModuleLoader::Check(const QString& path)
{
    QFile file;
    QString problem;
    if (!OpenRegularFile(path, file, problem))
        return Refuse(Result::NotLoadable, problem);
    ElfDependencies dependencies;
    const ElfDependencies::Problem read = dependencies.Read(file);
    if (read != ElfDependencies::Problem::None)
        return Refuse(Result::NotLoadable, DescribeProblem(read, path));
    const int hostVersion = QLibraryInfo::version().majorVersion();
    for (const QByteArray& library : dependencies.GetNeeded()) {
        const int moduleVersion = QtVersionOf(library);
        if (moduleVersion != 0 && moduleVersion != hostVersion)
            return Refuse(Result::OtherQtVersion,
                          Tr(QT_TRANSLATE_NOOP("HostServices::ModuleLoader",
                                               "%1 was built for Qt %2, but this host runs Qt %3"))
                              .arg(path)
                              .arg(moduleVersion)
                              .arg(hostVersion));
    }
    return Result::Loaded;
}

ModuleLoader::Result ModuleLoader::Refuse(Result result, const QString& why)
{
    errorString = why;
    return result;
}

QString ModuleLoader::ErrorString() const
{
    return errorString;
}

bool ModuleLoader::IsLoaded() const
{
    return createPlugin != nullptr;
}

void ModuleLoader::Initialize(Oru::IApplication* application) const
{
    initialize(application);
}

Oru::IPlugin* ModuleLoader::CreatePlugin(const wchar_t* name) const
{
    return createPlugin(name);
}

void ModuleLoader::Unload()
{
    initialize = nullptr;
    createPlugin = nullptr;
    if (library.isLoaded())
        library.unload();
}

void ModuleLoader::KeepLoaded()
{
    keepLoaded = true;
}

} // namespace HostServices
