/*
 * Answers every message at once with `AnswerOk`, so no caller waits for a user. Both kinds of
 * message raise the same counter.
 */
#include "fakes/FakeMessageService.h"

#include "fakes/FakeMainWindow.h"

#include <boost/make_shared.hpp>

namespace TestFakes {

int FakeMessageService::ShowMessage(const std::wstring&, int, int, const std::wstring&,
                                    const std::wstring&, const std::wstring&, bool)
{
    ++messagesShown;
    return AnswerOk;
}

int FakeMessageService::ShowDetailedMessage(const std::wstring&, const std::wstring&, int, int,
                                            const std::wstring&, const std::wstring&,
                                            const std::wstring&, bool)
{
    ++messagesShown;
    return AnswerOk;
}

boost::shared_ptr<Oru::IMainWindow> FakeMessageService::GetMainWindow()
{
    // Makes a new window object on each call, around the widget set at that moment; one handed out
    // earlier keeps the pointer it was made with.
    return boost::make_shared<FakeMainWindow>(mainWidget);
}

} // namespace TestFakes
