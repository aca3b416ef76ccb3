/*
 * Creates the history plug-in with a dispatcher already registered, and turns short test calls
 * into the HandleAction flags and dispatcher announcements a host would produce.
 */
#include "HistoryPluginFixture.h"

#include "host/Common/URI.h"

const std::wstring HistoryPluginFixture::documentFolder = L"/home/ana/documents/";

// Members are initialized in the order the header declares them, so the dispatcher is registered
// before the plug-in is created; swapping the two fields would reverse that.
HistoryPluginFixture::HistoryPluginFixture()
    : dispatcher(RegisterDispatcher()), plugin(module.Create(L"RecentorPlugin"))
{
}

HistoryPluginFixture::~HistoryPluginFixture() = default;

Oru::IActionTarget& HistoryPluginFixture::Actions() const
{
    // A cast to a reference throws std::bad_cast if the plug-in lacks the interface, so no null
    // pointer can result.
    return dynamic_cast<Oru::IActionTarget&>(*plugin);
}

Oru::IState& HistoryPluginFixture::State() const
{
    return dynamic_cast<Oru::IState&>(*plugin);
}

bool HistoryPluginFixture::Update(const std::wstring& actionId,
                                  const boost::shared_ptr<TestSupport::RecordingActionState>& state)
{
    return Actions().HandleAction(actionId, true, state, false);
}

bool HistoryPluginFixture::Execute(const std::wstring& actionId)
{
    return Actions().HandleAction(actionId, false, boost::shared_ptr<Oru::IActionState>(), false);
}

void HistoryPluginFixture::EmitOpened(const std::wstring& path, const std::wstring& name, bool flag)
{
    dispatcher->DocumentOpened(Common::URI(FileUri(path), true), name, flag);
}

void HistoryPluginFixture::EmitSaved(const std::wstring& path, const std::wstring& name, bool flag)
{
    dispatcher->DocumentSaved(Common::URI(FileUri(path), true), name, flag);
}

std::wstring HistoryPluginFixture::Document(const std::wstring& fileName)
{
    return documentFolder + fileName;
}
