#pragma once

#include <functional>
#include <string>

namespace TestSupport {

// The three kinds of failure a host call can raise, for fault-injection
// tables: the host's own, the framework's, and anything else.
enum class FaultKind
{
    HostException,      // Common::Exception
    FrameworkException, // Common::OruException
    OtherException,     // std::runtime_error
};

[[noreturn]] void RaiseFault(FaultKind kind, const std::wstring& message);
std::function<void()> FaultRaiser(FaultKind kind, const std::wstring& message);
// For row names: "HostException" and so on.
std::string FaultName(FaultKind kind);

// A GoogleMock action that raises the fault whatever the call's arguments:
// EXPECT_CALL(...).WillOnce(Failing<std::wstring>(kind, L"text")).
template <class Result> auto Failing(FaultKind kind, const std::wstring& message)
{
    return [kind, message](auto&&...) -> Result { RaiseFault(kind, message); };
}

} // namespace TestSupport
