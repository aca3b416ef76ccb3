/*
 * Holds integers and string lists in two maps beside an ordered list of keys. The setters store a
 * value and then list its key, while the getters look only in the maps. Code that fills the public
 * fields directly can therefore list a key without a value or hold a value whose key is not
 * listed.
 */
#include "FakeStateData.h"

#include "host/Common/Exception.h"
#include "host/Common/OruException.h"

#include <algorithm>

namespace RecentorFuzz {

std::vector<std::wstring> FakeStateData::GetKeys() const
{
    return keys;
}

std::uint32_t FakeStateData::GetInteger(const std::wstring& key) const
{
    const auto found = integers.find(key);
    if (found == integers.end()) {
        // Comes back only under ReturnEmpty; in the throwing modes the exception leaves the getter
        // and the zero is never returned.
        ReportMissing(key);
        return 0;
    }
    return found->second;
}

void FakeStateData::SetInteger(const std::wstring& key, std::uint32_t value, bool)
{
    // Replaces an earlier integer under the key, but leaves a list under the same key alone.
    integers[key] = value;
    AddKey(key);
}

std::vector<std::wstring> FakeStateData::GetStringList(const std::wstring& key) const
{
    const auto found = lists.find(key);
    if (found == lists.end()) {
        ReportMissing(key);
        return {};
    }
    return found->second;
}

void FakeStateData::SetStringList(const std::wstring& key, const std::vector<std::wstring>& values,
                                  bool)
{
    lists[key] = values;
    AddKey(key);
}

void FakeStateData::AddKey(const std::wstring& key)
{
    // Keeps the order of first insertion and lists a key once, even if it is set again or has both
    // an integer and a list.
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
        keys.push_back(key);
    }
}

void FakeStateData::ReportMissing(const std::wstring& key) const
{
    switch (missing) {
    case Missing::ReturnEmpty:
        return;
    case Missing::ThrowException:
        throw Common::Exception(L"no value under " + key);
    case Missing::ThrowOruException:
        throw Common::OruException(__FILE__, __LINE__, L"no value under " + key);
    }
}

} // namespace RecentorFuzz
