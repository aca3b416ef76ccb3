#include "BuiltDialogs.h"

#include <QCoreApplication>

#include <algorithm>

namespace Recentor {

BuiltDialogs::BuiltDialogs() = default;

// Runs when the module is unloaded (or the process ends). Without an
// application object no widget can be deleted any more; the process is
// ending then and nothing will delete the dialogs either.
BuiltDialogs::~BuiltDialogs()
{
    if (QCoreApplication::instance()) {
        for (const auto& dialog : dialogs)
            delete dialog.data();
    }
}

// Built on first use, so after the module's constants, and destroyed before
// them: deleting a dialog may still need them.
BuiltDialogs& BuiltDialogs::Instance()
{
    static BuiltDialogs built;
    return built;
}

void BuiltDialogs::Track(QDialog* dialog)
{
    auto& dialogs = Instance().dialogs;
    dialogs.erase(std::remove_if(dialogs.begin(), dialogs.end(),
                                 [](const QPointer<QDialog>& gone) { return gone.isNull(); }),
                  dialogs.end());
    dialogs.emplace_back(dialog);
}

} // namespace Recentor
