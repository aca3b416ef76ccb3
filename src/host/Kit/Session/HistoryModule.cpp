/*
 * Brings the module's file into the process, creates plug-ins from it and takes both away again.
 * Load settles on a path, has the loader open it, then lets CreatePlugins initialise the module
 * and fill the plug-in list. A step that fails gives back a translated sentence, and an empty
 * string means success. Plug-in objects run code from the loaded file, so Unload, which the
 * destructor also calls, empties the list before it releases the file.
 */
#include "host/Kit/Session/HistoryModule.h"

#include "framework/IPlugin.h"
#include "host/Common/Exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace HostKit {

namespace {

const QLatin1String ModuleFileName("RecentorPlugin.so");

// Each text is marked where it is written, so that lupdate finds it.
QString Tr(const char* text)
{
    return QCoreApplication::translate("HistoryModule", text);
}

} // namespace

HistoryModule::HistoryModule() = default;

HistoryModule::~HistoryModule()
{
    Unload();
}

// With the executable in /opt/app/bin, the first two places are /opt/app/bin/RecentorPlugin.so and
// /opt/app/lib/RecentorPlugin.so, since cleanPath folds the "..". The third uses a subfolder fixed
// at build time, relative to the executable's folder. The order matters, because FindModule takes
// the first one that is a file.
QStringList HistoryModule::DefaultLocations()
{
    const QString bin = QCoreApplication::applicationDirPath();
    return {bin + QLatin1Char('/') + ModuleFileName,
            QDir::cleanPath(bin + QLatin1String("/../lib/") + ModuleFileName),
            QDir::cleanPath(bin + QLatin1Char('/') + QLatin1String(RECENTOR_MODULE_INSTALL_SUBDIR) +
                            QLatin1Char('/') + ModuleFileName)};
}

QString HistoryModule::FindModule()
{
    for (const QString& candidate : DefaultLocations()) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return QString();
}

QString HistoryModule::Load(const QString& modulePath, Oru::IApplication& application,
                            const std::vector<std::wstring>& pluginNames)
{
    // Clears away an earlier load, so Load may be called again; other holders of the old plug-ins
    // must have let go by then.
    Unload();
    // The path stays set when a later step fails, so GetPath names the last file tried. Ask
    // IsLoaded whether it is in use.
    path = modulePath.isEmpty() ? FindModule() : modulePath;
    if (path.isEmpty()) {
        QStringList places;
        for (const QString& candidate : DefaultLocations())
            places << QDir::toNativeSeparators(QFileInfo(candidate).absolutePath());
        return Tr(QT_TRANSLATE_NOOP(
                      "HistoryModule",
                      "The history module %1 was not found in %2. The application works without "
                      "a document history."))
            .arg(ModuleFileName, places.join(QLatin1String(", ")));
    }
    if (!QFileInfo(path).isFile())
        return Tr(QT_TRANSLATE_NOOP(
                      "HistoryModule",
                      "The history module was not found at %1. The application works without a "
                      "document history."))
            .arg(QDir::toNativeSeparators(path));
    switch (loader.Load(path)) {
    case HostServices::ModuleLoader::Result::Loaded:
        break;
    case HostServices::ModuleLoader::Result::NotLoadable:
    case HostServices::ModuleLoader::Result::OtherQtVersion:
        return Tr(QT_TRANSLATE_NOOP(
                      "HistoryModule",
                      "The history module %1 could not be loaded: %2. The application works "
                      "without a document history."))
            .arg(QDir::toNativeSeparators(path), loader.ErrorString());
    case HostServices::ModuleLoader::Result::NoEntryPoints:
        return Tr(QT_TRANSLATE_NOOP(
                      "HistoryModule",
                      "%1 is not a history module: it lacks the Initialize and CreatePlugin entry "
                      "points. The application works without a document history."))
            .arg(QDir::toNativeSeparators(path));
    }
    // CreatePlugins may have made some plug-ins before it failed: Unload destroys those too. The
    // message is a string of its own, so it outlives the module.
    QString problem = CreatePlugins(application, pluginNames);
    if (!problem.isEmpty()) {
        Unload();
        return problem;
    }
    return QString();
}

QString HistoryModule::CreatePlugins(Oru::IApplication& application,
                                     const std::vector<std::wstring>& pluginNames)
{
    // The handlers copy the exception's text into a QString and are left before Load unloads the
    // file, so no exception object of the module is touched after its code is gone.
    try {
        loader.Initialize(&application);
        for (const std::wstring& name : pluginNames) {
            Oru::IPlugin* plugin = loader.CreatePlugin(name.c_str());
            // One missing name fails the whole load, even when earlier plug-ins were created.
            if (plugin == nullptr)
                return Tr(QT_TRANSLATE_NOOP(
                              "HistoryModule",
                              "The history module %1 does not provide the plug-in \"%2\". The "
                              "application works without a document history."))
                    .arg(QDir::toNativeSeparators(path), QString::fromStdWString(name));
            // Ownership starts here: the shared pointer deletes the plug-in when its last holder
            // lets go.
            plugins.emplace_back(plugin);
        }
    } catch (const Common::Exception& exception) {
        return Tr(QT_TRANSLATE_NOOP(
                      "HistoryModule",
                      "The history module %1 failed to start: %2. The application works without "
                      "a document history."))
            .arg(QDir::toNativeSeparators(path),
                 QString::fromWCharArray(exception.GetExceptionMessage()));
    } catch (const std::exception& exception) {
        return Tr(QT_TRANSLATE_NOOP(
                      "HistoryModule",
                      "The history module %1 failed to start: %2. The application works without "
                      "a document history."))
            .arg(QDir::toNativeSeparators(path), QString::fromUtf8(exception.what()));
    }
    return QString();
}

const std::vector<boost::shared_ptr<Oru::IPlugin>>& HistoryModule::GetPlugins() const
{
    return plugins;
}

bool HistoryModule::IsLoaded() const
{
    return loader.IsLoaded();
}

const QString& HistoryModule::GetPath() const
{
    return path;
}

void HistoryModule::Unload()
{
    // Last created, first destroyed: a later plug-in may rely on an earlier one.
    while (!plugins.empty())
        plugins.pop_back();
    loader.Unload();
}

} // namespace HostKit
