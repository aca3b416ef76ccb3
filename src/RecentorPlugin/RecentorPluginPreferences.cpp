#include "RecentorPluginPreferences.h"

#include "BoundaryGuard.h"
#include "ErrorReports.h"
#include "Identifiers.h"
#include "ModuleAccess.h"
#include "ModuleStrings.h"

#include "host/Application/IApplication.h"
#include "host/Application/IHelpService.h"
#include "host/Application/IMessageService.h"
#include "host/Application/IPluginManager.h"
#include "host/Application/IPreferencesManager.h"
#include "host/Common/CfxFormat.h"
#include "host/Common/Exception.h"
#include "host/Persistence/IRecentorSettings.h"

#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

#include <algorithm>
#include <cstdint>

namespace Recentor {

namespace {

constexpr int ErrorStyle = Oru::IMessageService::StyleError;
constexpr int DetailedErrorOption = Oru::IMessageService::OptionOkWithDetails;
constexpr int QuestionStyle = Oru::IMessageService::StyleQuestion;
constexpr int YesNoOption = Oru::IMessageService::OptionYesNo;
constexpr int YesAnswer = Oru::IMessageService::AnswerYes;
constexpr int DetachButtonsEvent = 2;

// The store keeps an unsigned maximum; clamping before the conversion to
// int keeps a huge stored value at the top of the range instead of letting
// it wrap negative and land at the bottom.
void ShowMaximum(QSpinBox& spinBox, std::uint32_t maximum)
{
    const auto top = static_cast<std::uint32_t>(std::max(spinBox.maximum(), 0));
    spinBox.setValue(static_cast<int>(std::min(maximum, top)));
}

} // namespace

struct RecentorPluginPreferences::Impl
{
    void SetClearRequested(bool requested) { clearRequested = requested; }
    bool IsClearRequested() const { return clearRequested; }
    void SetDialogApplyButton(QWidget* button) { dialogApplyButton = button; }
    QWidget* GetDialogApplyButton() const { return dialogApplyButton; }
    void SetDialogOkButton(QWidget* button) { dialogOkButton = button; }
    void SetMaximumKnown(bool known) { maximumKnown = known; }
    bool IsMaximumKnown() const { return maximumKnown; }

    bool clearRequested = false;
    QWidget* dialogApplyButton = nullptr;
    QWidget* dialogOkButton = nullptr;
    // The widget the page was built into. The host's framework may destroy
    // its page long before it destroys the plug-in; the form's pointers
    // dangle then, and this is how the handler knows.
    QPointer<QWidget> page;
    // Whether the spin box shows the stored maximum or one the user chose.
    // Until then it shows the form's placeholder, which must not overwrite
    // the user's stored value when the reading failed.
    bool maximumKnown = false;
};

RecentorPluginPreferences::RecentorPluginPreferences()
    : QObject(nullptr), Ui::RecentorPluginPreferencesForm(), impl(new Impl)
{
}

RecentorPluginPreferences::~RecentorPluginPreferences() = default;

const std::wstring& RecentorPluginPreferences::GetId() const
{
    return PreferencesPluginId;
}

void RecentorPluginPreferences::CreatePage(const std::wstring& pageId, WId parent)
{
    if (pageId != PreferencesPageId)
        return;
    QWidget* page = QWidget::find(parent);
    if (!page)
        return;
    setupUi(page);
    page->adjustSize();
    impl->page = page;
    impl->SetMaximumKnown(false);
    try {
        const auto settings = GetHistorySettings();
        if (settings) {
            ShowMaximum(*maxHistorySpinBox, settings->GetMaxHistoryItems());
            impl->SetMaximumKnown(true);
            clearMRUListButton->setEnabled(settings->GetItemCount() > 0u);
            connect(clearMRUListButton, SIGNAL(clicked()), this, SLOT(OnClearMRUList()));
        }
    } catch (const Common::Exception& failure) {
        ShowErrorMessage(failure);
    }
    TrackChosenMaximum();
}

void RecentorPluginPreferences::TrackChosenMaximum()
{
    connect(maxHistorySpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this]() { Guarded("choosing the maximum", [this] { impl->SetMaximumKnown(true); }); });
}

void RecentorPluginPreferences::OnPageEvent(const std::wstring& pageId, int eventCode)
{
    if (pageId == PreferencesPageId && eventCode == DetachButtonsEvent)
        DetachDialogButtons();
}

void RecentorPluginPreferences::Apply()
{
    try {
        if (!ClearIfRequested())
            return;
        // Without a live page there is no value to write; a pending clear
        // above is all there is to apply. Neither is there one while the
        // page shows the form's placeholder.
        if (!impl->page || !impl->IsMaximumKnown())
            return;
        const auto settings = GetHistorySettings();
        if (settings)
            settings->SetMaxHistoryItems(static_cast<std::uint32_t>(maxHistorySpinBox->value()));
    } catch (const Common::Exception& failure) {
        ShowErrorMessage(failure);
    }
}

// False when the store offers no settings to clear.
bool RecentorPluginPreferences::ClearIfRequested()
{
    if (!impl->IsClearRequested())
        return true;
    const auto settings = GetHistorySettings();
    if (!settings)
        return false;
    settings->ClearHistory();
    impl->SetClearRequested(false);
    return true;
}

// The clear the user confirmed, at once, with Apply's failure report; a
// maximum the user has not applied stays unapplied.
void RecentorPluginPreferences::ClearNow()
{
    try {
        ClearIfRequested();
    } catch (const Common::Exception& failure) {
        ShowErrorMessage(failure);
    }
}

void RecentorPluginPreferences::RestoreDefaults(const std::wstring& pageId)
{
    if (pageId != PreferencesPageId)
        return;
    try {
        const auto application = GetApplication();
        const auto historyPlugin =
            application->GetPluginManager()->GetPlugin(HistoryPluginId, true);
        if (historyPlugin)
            application->GetPreferencesManager()->RestorePluginDefaults(historyPlugin,
                                                                        PreferencesFileName);
        LoadPage(pageId);
    } catch (const Common::Exception& failure) {
        const std::wstring details = Common::CfxFormat(GetModuleString(DefaultsFileCorruptId))
                                     << PreferencesFileName << failure.GetExceptionMessage();
        GetApplication()->GetMessageService()->ShowDetailedMessage(
            GetModuleString(DefaultsReloadFailedId), details, ErrorStyle, DetailedErrorOption, L"",
            L"", L"", true);
    }
}

void RecentorPluginPreferences::ShowHelp(const std::wstring& pageId)
{
    const std::wstring topic = pageId == PreferencesPageId ? PreferencesHelpTopic : std::wstring();
    if (!topic.empty())
        GetApplication()->GetHelpService()->ShowHelpTopic(topic);
}

std::wstring RecentorPluginPreferences::GetOwnerPluginId()
{
    return HistoryPluginId;
}

void RecentorPluginPreferences::DetachDialogButtons()
{
    impl->SetDialogApplyButton(nullptr);
    impl->SetDialogOkButton(nullptr);
}

void RecentorPluginPreferences::SetDialogButtons(QWidget* applyButton, QWidget* okButton)
{
    impl->SetDialogApplyButton(applyButton);
    impl->SetDialogOkButton(okButton);
}

void RecentorPluginPreferences::LoadPage(const std::wstring& pageId)
{
    if (pageId != PreferencesPageId)
        return;
    try {
        const bool hasPage = !impl->page.isNull();
        if (hasPage && maxHistorySpinBox) {
            const auto settings = GetHistorySettings();
            if (settings) {
                ShowMaximum(*maxHistorySpinBox, settings->GetMaxHistoryItems());
                impl->SetMaximumKnown(true);
            }
        }
        impl->SetClearRequested(false);
        if (hasPage && clearMRUListButton) {
            const auto settings = GetHistorySettings();
            if (settings)
                clearMRUListButton->setEnabled(settings->GetItemCount() > 0u);
        }
    } catch (const Common::Exception& failure) {
        ShowErrorMessage(failure);
    }
}

// The slots run inside Qt's event loop: Guarded keeps whatever the
// operations' own failure reports let through from leaving them.
void RecentorPluginPreferences::OnApply()
{
    Guarded("OnApply", [this] {
        static_cast<Oru::IPreferencesHandler*>(this)->Apply();
        if (QWidget* applyButton = impl->GetDialogApplyButton())
            applyButton->setEnabled(false);
    });
}

void RecentorPluginPreferences::OnOk()
{
    Guarded("OnOk", [this] { static_cast<Oru::IPreferencesHandler*>(this)->Apply(); });
}

void RecentorPluginPreferences::OnClearMRUList()
{
    Guarded("OnClearMRUList", [this] {
        const int answer = GetApplication()->GetMessageService()->ShowMessage(
            GetModuleString(ConfirmClearHistoryId), QuestionStyle, YesNoOption, L"", L"", L"",
            true);
        if (answer != YesAnswer)
            return;
        impl->SetClearRequested(true);
        ClearNow();
        clearMRUListButton->setEnabled(false);
        if (QWidget* applyButton = impl->GetDialogApplyButton())
            applyButton->setEnabled(true);
    });
}

void RecentorPluginPreferences::OnHistorySizeChanged(int)
{
    Guarded("OnHistorySizeChanged", [this] {
        if (QWidget* applyButton = impl->GetDialogApplyButton())
            applyButton->setEnabled(true);
    });
}

Oru::IPlugin* CreatePreferencesPlugin()
{
    Oru::PluginBase* plugin = new RecentorPluginPreferences;
    return plugin;
}

} // namespace Recentor
