/*
 * Declares a help service without state, for code that merely needs one to call.
 */
#pragma once

#include "host/Application/IHelpService.h"

namespace TestFakes {

class FakeHelpService : public Oru::IHelpService
{
public:
    void ShowHelpTopic(const std::wstring& topic) override;
};

} // namespace TestFakes
