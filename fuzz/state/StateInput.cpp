#include "StateInput.h"

#include "../common/FuzzInput.h"
#include "fakes/FaultyStateData.h"
#include "host/Common/Exception.h"
#include "host/Common/OruException.h"
#include "host/Common/StringConversion.h"

#include <boost/make_shared.hpp>

namespace RecentorFuzz {

namespace {

const std::wstring MaxKey = L"maxHistoryItems";
const std::wstring ListKey = L"MRUHistoryItems";

// Texts as different hosts might hand them over: decoded UTF-8 (invalid
// bytes replaced), bytes widened one by one (invalid UTF-8 kept as it came),
// arbitrary wchar_t values, and file URIs around any of these.
std::wstring TakeText(FuzzInput& input)
{
    const std::uint8_t mode = input.TakeByte();
    switch (mode % 4) {
    case 0:
        return Common::ToWString(input.TakeSegment());
    case 1: {
        const std::string bytes = input.TakeSegment();
        std::wstring widened;
        for (unsigned char c : bytes) {
            widened.push_back(static_cast<wchar_t>(c));
        }
        return widened;
    }
    case 2:
        return input.TakeWideSegment();
    default:
        return L"file:///" + Common::ToWString(input.TakeSegment());
    }
}

// A huge list costs seconds under the sanitizers, so it takes a flag as well
// as the length byte: one magic byte alone would be found and kept mutating
// at once, starving every other case.
std::vector<std::wstring> TakeList(FuzzInput& input, bool hugeAllowed)
{
    const std::uint8_t length = input.TakeByte();
    std::vector<std::wstring> list;
    if (hugeAllowed && length == 0xff) {
        const bool distinct = (input.TakeByte() & 1) != 0;
        const std::wstring pattern = TakeText(input);
        list.reserve(StateInput::HugeListLength);
        for (std::size_t i = 0; i < StateInput::HugeListLength; ++i) {
            list.push_back(distinct ? pattern + std::to_wstring(i) : pattern);
        }
        return list;
    }
    for (unsigned i = 0; i < length % 32u && !input.AtEnd(); ++i) {
        list.push_back(TakeText(input));
    }
    return list;
}

} // namespace

StateInput StateInput::Decode(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    StateInput decoded;
    decoded.state = boost::make_shared<TestFakes::FaultyStateData>();
    TestFakes::FaultyStateData& state = *decoded.state;
    std::vector<std::wstring>& keys = state.listedKeys.emplace();

    const std::uint8_t flags = input.TakeByte();
    decoded.storeMaximum = input.TakeByte();
    decoded.storeEntries = input.TakeByte() % 16u;
    switch ((flags >> 4) & 3) {
    case 1:
        state.FailOnAbsent(
            [](const std::wstring& key) { throw Common::Exception(L"no value under " + key); });
        break;
    case 2:
        state.FailOnAbsent([](const std::wstring& key) {
            throw Common::OruException(__FILE__, __LINE__, L"no value under " + key);
        });
        break;
    default:
        break;
    }

    const std::uint32_t maximum = input.TakeUInt32();
    if ((flags & 0x01) != 0) {
        keys.push_back(MaxKey);
    }
    if ((flags & 0x02) != 0) {
        state.stored.SetInteger(MaxKey, maximum, true);
    }
    if ((flags & 0x04) != 0) {
        keys.push_back(ListKey);
    }
    const unsigned extraKeys = input.TakeByte() % 4u;
    for (unsigned i = 0; i < extraKeys; ++i) {
        keys.push_back(TakeText(input));
    }
    std::vector<std::wstring> list = TakeList(input, (flags & 0x40) != 0);
    if ((flags & 0x08) != 0) {
        state.stored.SetStringList(ListKey, list, true);
    }
    return decoded;
}

} // namespace RecentorFuzz
