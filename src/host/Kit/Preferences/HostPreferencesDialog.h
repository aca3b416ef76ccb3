#pragma once

#include "host/Kit/HostKitExport.h"
#include "host/Kit/Preferences/StateChanges.h"

#include <boost/shared_ptr.hpp>

#include <QDialog>

#include <functional>
#include <vector>

class QDialogButtonBox;
class QListWidget;
class QStackedWidget;

namespace HostKit {

class FailureGuard;
class PreferencesPages;

// The application's Preferences dialog: one page per registered handler
// page, built by the handler into a native child window. OK and Apply apply
// every handler; Restore Defaults and Help act on the page shown. Cancel
// takes back what the dialog changed at once since it opened or last
// applied (some page buttons write at once), and nothing another instance
// saved meanwhile.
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
    void KeepChanges();
    void NoteChanges(const std::function<void()>& change);
    void TakeBackChanges();
    void SetApplyEnabled(bool enabled);

    const PreferencesPages& pages;
    const FailureGuard& guard;
    std::function<void()> applied;
    QListWidget* pageList;
    QStackedWidget* pageStack;
    QDialogButtonBox* buttons = nullptr;
    std::vector<StateChanges> changes;
    bool pagesReleased = false;
};

} // namespace HostKit
