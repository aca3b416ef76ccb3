#pragma once

#include "host/Kit/HostKitExport.h"

#include <boost/shared_ptr.hpp>

#include <QDialog>

#include <functional>
#include <vector>

class QDialogButtonBox;
class QListWidget;
class QStackedWidget;

namespace HostServices {
class MemoryStateData;
}

namespace HostKit {

class FailureGuard;
class PreferencesPages;

// The application's Preferences dialog: one page per registered handler
// page, built by the handler into a native child window. OK and Apply apply
// every handler; Restore Defaults and Help act on the page shown. Cancel
// puts every plug-in's state back as it was when the dialog opened or was
// last applied, because some page buttons write at once.
class HOST_KIT_EXPORT HostPreferencesDialog : public QDialog
{
    Q_OBJECT

public:
    HostPreferencesDialog(const PreferencesPages& pages, const FailureGuard& guard,
                          std::function<void()> applied, QWidget* parent);
    ~HostPreferencesDialog() override;

    void OnApply();
    void OnRestoreDefaults();
    void OnHelp();

protected:
    void done(int result) override;

private:
    void BuildPages();
    void FocusFirstField();
    void WatchForChanges(QWidget* page);
    void OnPageChanged();
    void OnClearClicked(QWidget* clearButton);
    void TakeSnapshot();
    void RestoreSnapshot();
    void SetApplyEnabled(bool enabled);

    const PreferencesPages& pages;
    const FailureGuard& guard;
    std::function<void()> applied;
    QListWidget* pageList;
    QStackedWidget* pageStack;
    QDialogButtonBox* buttons = nullptr;
    std::vector<boost::shared_ptr<HostServices::MemoryStateData>> snapshots;
    bool pagesReleased = false;
};

} // namespace HostKit
