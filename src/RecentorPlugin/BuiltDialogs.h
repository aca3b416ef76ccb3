#pragma once

#include <QDialog>
#include <QPointer>

#include <vector>

namespace Recentor {

// The dialogs the module built that are still alive. Deleting one runs module
// code (its handler goes with it), so a dialog left under a host window when
// the module is unloaded would crash the host when the window deletes it
// later: the module deletes every such dialog as it is unloaded.
class BuiltDialogs
{
public:
    static void Track(QDialog* dialog);

    ~BuiltDialogs();
    BuiltDialogs(const BuiltDialogs&) = delete;
    BuiltDialogs& operator=(const BuiltDialogs&) = delete;

private:
    BuiltDialogs();
    static BuiltDialogs& Instance();

    std::vector<QPointer<QDialog>> dialogs;
};

} // namespace Recentor
