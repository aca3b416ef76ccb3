/*
 * Finds the history module, loads it and creates the named plug-ins through its two exported
 * functions. `Load` first drops whatever was loaded, then settles the path, opens the library and
 * leaves the rest to `CreatePlugins`. Failures come back as translated text for the user, with an
 * empty string meaning success. The plug-ins and the library share one lifetime, which `Unload`
 * ends in the required order.
 */
#include "ModuleLoader.h"

#include "framework/IPlugin.h"
#include "host/Common/Exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ReferenceHost {

namespace {

using InitializeFunction = void (*)(Oru::IApplication*);
using CreatePluginFunction = Oru::IPlugin* (*)(const wchar_t*);

const QLatin1String ModuleFileName("RecentorPlugin.so");

// The class is no QObject and has no `tr`, so the translation context is named explicitly.
QString Tr(const char* text)
{
    return QCoreApplication::translate("ModuleLoader", text);
}

} // namespace

ModuleLoader::ModuleLoader() = default;

ModuleLoader::~ModuleLoader()
{
    // QLibrary's destructor doesn't unload the file, so this has to be explicit.
    Unload();
}

QStringList ModuleLoader::DefaultLocations()
{
    const QString bin = QCoreApplication::applicationDirPath();
    // For an executable in /opt/app/bin the first two are /opt/app/bin/RecentorPlugin.so and
    // /opt/app/lib/RecentorPlugin.so; the third follows a subfolder fixed at build time.
    return {bin + QLatin1Char('/') + ModuleFileName,
            QDir::cleanPath(bin + QLatin1String("/../lib/") + ModuleFileName),
            QDir::cleanPath(bin + QLatin1Char('/') + QLatin1String(RECENTOR_MODULE_INSTALL_SUBDIR) +
                            QLatin1Char('/') + ModuleFileName)};
}

QString ModuleLoader::FindModule()
{
    for (const QString& candidate : DefaultLocations()) {
        // A folder that happens to bear the module's name is passed over.
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return QString();
}

QString ModuleLoader::Load(const QString& modulePath, Oru::IApplication& application,
                           const std::vector<std::wstring>& pluginNames)
{
    // From here on no plug-in of an earlier load remains, so the early returns below have nothing
    // to undo.
    Unload();
    path = modulePath.isEmpty() ? FindModule() : modulePath;
    // Still empty only when no path was given and the search found nothing; the message then lists
    // the folders tried.
    if (path.isEmpty()) {
        QStringList places;
        for (const QString& candidate : DefaultLocations())
            places << QDir::toNativeSeparators(QFileInfo(candidate).absolutePath());
        return Tr("The history module %1 was not found in %2. The application works without "
                  "a document history.")
            .arg(ModuleFileName, places.join(QLatin1String(", ")));
    }
    if (!QFileInfo(path).isFile())
        return Tr("The history module was not found at %1. The application works without a "
                  "document history.")
            .arg(QDir::toNativeSeparators(path));
    // An absolute path keeps the system's library search out of it: a bare file name could
    // otherwise pick up another copy.
    library.setFileName(QFileInfo(path).absoluteFilePath());
    // Unresolved symbols should fail here, not in the middle of a menu click.
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library.load())
        return Tr("The history module %1 could not be loaded: %2. The application works "
                  "without a document history.")
            .arg(QDir::toNativeSeparators(path), library.errorString());
    QString problem = CreatePlugins(application, pluginNames);
    if (!problem.isEmpty()) {
        // Some plug-ins may exist already when a later one fails, so they are removed along with
        // the library. `problem` is a string of its own and survives the unloading.
        Unload();
        return problem;
    }
    return QString();
}

QString ModuleLoader::CreatePlugins(Oru::IApplication& application,
                                    const std::vector<std::wstring>& pluginNames)
{
    // Symbols are looked up by plain name and the casts go unchecked, so the module must export
    // both unmangled and with exactly these signatures.
    auto initialize = reinterpret_cast<InitializeFunction>(library.resolve("Initialize"));
    auto createPlugin = reinterpret_cast<CreatePluginFunction>(library.resolve("CreatePlugin"));
    if (initialize == nullptr || createPlugin == nullptr)
        return Tr("%1 is not a history module: it lacks the Initialize and CreatePlugin entry "
                  "points. The application works without a document history.")
            .arg(QDir::toNativeSeparators(path));
    try {
        // The module receives the application before it is asked for any plug-in.
        initialize(&application);
        for (const std::wstring& name : pluginNames) {
            Oru::IPlugin* plugin = createPlugin(name.c_str());
            if (plugin == nullptr)
                return Tr("The history module %1 does not provide the plug-in \"%2\". The "
                          "application works without a document history.")
                    .arg(QDir::toNativeSeparators(path), QString::fromStdWString(name));
            // The shared pointer takes ownership. The order of `pluginNames` becomes the creation
            // order, which `Unload` reverses.
            plugins.emplace_back(plugin);
        }
    } catch (const Common::Exception& exception) {
        // The text is copied into the result inside the handler, so the exception is gone before
        // `Load` unloads the module that may have thrown it.
        return Tr("The history module %1 failed to start: %2. The application works without "
                  "a document history.")
            .arg(QDir::toNativeSeparators(path),
                 QString::fromWCharArray(exception.GetExceptionMessage()));
    } catch (const std::exception& exception) {
        return Tr("The history module %1 failed to start: %2. The application works without "
                  "a document history.")
            .arg(QDir::toNativeSeparators(path), QString::fromUtf8(exception.what()));
    }
    return QString();
}

const std::vector<boost::shared_ptr<Oru::IPlugin>>& ModuleLoader::GetPlugins() const
{
    return plugins;
}

bool ModuleLoader::IsLoaded() const
{
    return library.isLoaded();
}

const QString& ModuleLoader::GetPath() const
{
    // Keeps the last path tried, even after a failed load or an unload; empty before the first
    // load or when the search found nothing.
    return path;
}

// With nothing loaded this does nothing, so `Load` and the destructor can call it unconditionally.
void ModuleLoader::Unload()
{
    // Last created, first destroyed: a later plug-in may rely on an earlier one.
    while (!plugins.empty())
        plugins.pop_back();
    if (library.isLoaded())
        library.unload();
}

} // namespace ReferenceHost
