#pragma once

#include "framework/PluginBase.h"
#include "framework/PreferencesHandlerBase.h"
#include "ui_RecentorPluginPreferencesForm.h"

#include <boost/shared_ptr.hpp>

#include <QObject>

class QWidget;

namespace CommonWidgets {
class CommonDialog;
}

namespace Recentor {

// The preferences plug-in: the history page ("RecentorPlugin_Options") for
// the host's preferences framework and for the module's own dialog.
class RecentorPluginPreferences : public QObject,
                                  public Oru::PluginBase,
                                  public Oru::PreferencesHandlerBase,
                                  private Ui::RecentorPluginPreferencesForm
{
    Q_OBJECT

public:
    RecentorPluginPreferences();
    ~RecentorPluginPreferences() override;

    const std::wstring& GetId() const override;

    void CreatePage(const std::wstring& pageId, WId parent) override;
    void OnPageEvent(const std::wstring& pageId, int eventCode) override;
    void Apply() override;
    void RestoreDefaults(const std::wstring& pageId) override;
    void ShowHelp(const std::wstring& pageId) override;
    std::wstring GetOwnerPluginId() override;

    virtual void DetachDialogButtons();
    void LoadPage(const std::wstring& pageId);

private slots:
    void OnApply();
    void OnOk();
    void OnClearMRUList();
    void OnHistorySizeChanged(int value);

private:
    struct Impl;
    boost::shared_ptr<Impl> impl;

    void SetDialogButtons(QWidget* applyButton, QWidget* okButton);
    bool ClearIfRequested();
    void ClearNow();
    void TrackChosenMaximum();

    // The dialog builder wires the page and the dialog's buttons to the
    // handler it creates.
    friend CommonWidgets::CommonDialog* CreatePreferencesDialog(QWidget* parent);
};

// What CreatePlugin hands out for "RecentorPluginPreferences".
Oru::IPlugin* CreatePreferencesPlugin();

} // namespace Recentor
