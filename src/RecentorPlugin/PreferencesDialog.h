#pragma once

class QWidget;

namespace CommonWidgets {
class CommonDialog;
}

namespace Recentor {

// Builds the "History Properties" dialog with a fresh preferences handler
// behind its page; returned hidden.
CommonWidgets::CommonDialog* CreatePreferencesDialog(QWidget* parent);

} // namespace Recentor
