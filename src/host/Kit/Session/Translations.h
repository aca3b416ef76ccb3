#pragma once

#include "host/Kit/HostKitExport.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QTranslator;

namespace HostKit {

// The user's language for the kit, the module, Qt's own dialogs and the
// host's own catalogues, for as long as the object lives. The kit's and the
// module's translations ship in the module's folder; a host puts its own
// catalogues there too and names them (for "myhost_de.qm", "myhost").
class HOST_KIT_EXPORT Translations
{
public:
    explicit Translations(const QString& folder, const QStringList& hostCatalogues = {},
                          const QLocale& locale = QLocale::system());
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // The translation files that were found and installed.
    QStringList GetInstalled() const;

private:
    void Install(const QLocale& locale, const QString& name, const QString& folder);

    std::vector<std::unique_ptr<QTranslator>> translators;
};

} // namespace HostKit
