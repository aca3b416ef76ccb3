#pragma once

#include "host/Application/ILocationService.h"

namespace TestFakes {

// Names one fixed location, whatever is asked.
class FakeLocationService : public Oru::ILocationService
{
public:
    explicit FakeLocationService(std::wstring location);
    std::wstring GetLocation(const std::wstring& name, bool flag) override;

private:
    std::wstring location;
};

} // namespace TestFakes
