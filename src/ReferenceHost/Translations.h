#pragma once

#include <QLocale>
#include <QString>

#include <memory>
#include <vector>

class QTranslator;

namespace ReferenceHost {

// The user's language for the host, the module and Qt's own dialogs, for
// as long as the object lives. The host's and the module's translations
// ship in the module's folder.
class Translations
{
public:
    explicit Translations(const QString& folder, const QLocale& locale = QLocale::system());
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // The translation files that were found and installed.
    QStringList GetInstalled() const;

private:
    void Install(const QLocale& locale, const QString& name, const QString& folder);

    std::vector<std::unique_ptr<QTranslator>> translators;
};

} // namespace ReferenceHost
