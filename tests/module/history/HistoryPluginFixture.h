#pragma once

#include "support/ModuleFixture.h"
#include "support/RecordingActionState.h"

#include "framework/IActionTarget.h"
#include "framework/IState.h"

#include <memory>

// A history plug-in made by the loaded module, connected to a registered
// dispatcher, over a fresh history store.
class HistoryPluginFixture : public TestSupport::ModuleFixture
{
protected:
    static const std::wstring documentFolder;

    HistoryPluginFixture();
    ~HistoryPluginFixture() override;

    Oru::IActionTarget& Actions() const;
    Oru::IState& State() const;

    // HandleAction as the host calls it for a menu refresh and for a click.
    bool Update(const std::wstring& actionId,
                const boost::shared_ptr<TestSupport::RecordingActionState>& state);
    bool Execute(const std::wstring& actionId);

    // The dispatcher announcing a document by its local path.
    void EmitOpened(const std::wstring& path, const std::wstring& name = L"", bool flag = false);
    void EmitSaved(const std::wstring& path, const std::wstring& name = L"", bool flag = false);

    // A path in a folder outside the excluded location.
    static std::wstring Document(const std::wstring& fileName);

    boost::shared_ptr<testing::NiceMock<TestSupport::TestDispatcherPlugin>> dispatcher;
    std::unique_ptr<Oru::IPlugin> plugin;
};
