#pragma once

#include <QDialog>

#include <functional>
#include <vector>

class QListWidget;
class QStackedWidget;

namespace ReferenceHost {

class FailureGuard;
class PreferencesPages;

// The application's Preferences dialog: one page per registered handler
// page, built by the handler into a native child window. OK and Apply apply
// every handler; Restore Defaults and Help act on the page shown.
class HostPreferencesDialog : public QDialog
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

    const PreferencesPages& pages;
    const FailureGuard& guard;
    std::function<void()> applied;
    QListWidget* pageList;
    QStackedWidget* pageStack;
    bool pagesReleased = false;
};

} // namespace ReferenceHost
