#include "PreferencesDialog.h"

#include "host/CommonWidgets/CommonDialog.h"

namespace Recentor {

CommonWidgets::CommonDialog* CreatePreferencesDialog(QWidget* parent)
{
    return new CommonWidgets::CommonDialog(QStringLiteral("RecentorPluginPreferencesDialog"),
                                           parent,
                                           Qt::WindowTitleHint | Qt::WindowSystemMenuHint, false);
}

} // namespace Recentor
