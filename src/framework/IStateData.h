/*
 * Declares a store that keeps unsigned integers and string lists under wide-string keys and can
 * list the keys it holds.
 */
#pragma once

#include "framework/FrameworkExport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Oru {

// The host's keyed application state, handed to SaveState and RestoreState.
class ORU_FRAMEWORK_EXPORT IStateData
{
public:
    virtual ~IStateData();
    virtual std::vector<std::wstring> GetKeys() const = 0;
    virtual std::uint32_t GetInteger(const std::wstring& key) const = 0;
    virtual void SetInteger(const std::wstring& key, std::uint32_t value, bool flag) = 0;
    // Returned by value, so the caller's list stays as it was when the key is set again.
    virtual std::vector<std::wstring> GetStringList(const std::wstring& key) const = 0;
    virtual void SetStringList(const std::wstring& key, const std::vector<std::wstring>& values,
                               bool flag) = 0;
};

} // namespace Oru
