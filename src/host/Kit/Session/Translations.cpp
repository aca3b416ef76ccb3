#include "host/Kit/Session/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace HostKit {

namespace {

// The modifier names of Qt's shortcut texts ("Ctrl+W" in a menu), so that
// they follow the user's language even where Qt's catalogues are missing.
[[maybe_unused]] const char* const ShortcutTexts[] = {
    QT_TRANSLATE_NOOP("QShortcut", "Ctrl"),
    QT_TRANSLATE_NOOP("QShortcut", "Shift"),
    QT_TRANSLATE_NOOP("QShortcut", "Alt"),
    QT_TRANSLATE_NOOP("QShortcut", "Meta"),
};

QString QtTranslationsFolder()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

} // namespace

Translations::Translations(const QString& folder, const QStringList& hostCatalogues,
                           const QLocale& locale)
{
    Install(locale, QStringLiteral("qtbase"), QtTranslationsFolder());
    Install(locale, QStringLiteral("recentor-hostkit"), folder);
    Install(locale, QStringLiteral("RecentorPlugin"), folder);
    for (const QString& name : hostCatalogues)
        Install(locale, name, folder);
}

Translations::~Translations()
{
    for (const auto& translator : translators)
        QCoreApplication::removeTranslator(translator.get());
}

// A language without a translation simply stays in the source language.
void Translations::Install(const QLocale& locale, const QString& name, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (folder.isEmpty() || !translator->load(locale, name, QStringLiteral("_"), folder))
        return;
    QCoreApplication::installTranslator(translator.get());
    translators.push_back(std::move(translator));
}

QStringList Translations::GetInstalled() const
{
    QStringList files;
    for (const auto& translator : translators)
        files << translator->filePath();
    return files;
}

} // namespace HostKit
