#pragma once

#include "framework/IStateData.h"
#include "host/Application/HostServicesExport.h"

#include <boost/container/small_vector.hpp>

#include <map>

namespace HostServices {

// Keyed application state held in memory. A key that was never set reads as
// 0 or as an empty list; GetKeys() is the only test of whether a key is
// present. A key holds one value: setting it as the other kind replaces it.
class HOST_SERVICES_EXPORT MemoryStateData : public Oru::IStateData
{
public:
    MemoryStateData();
    ~MemoryStateData() override;

    // In the order the keys were first set.
    std::vector<std::wstring> GetKeys() const override;
    std::uint32_t GetInteger(const std::wstring& key) const override;
    void SetInteger(const std::wstring& key, std::uint32_t value, bool flag) override;
    std::vector<std::wstring> GetStringList(const std::wstring& key) const override;
    void SetStringList(const std::wstring& key, const std::vector<std::wstring>& values,
                       bool flag) override;

    // Every value by its kind, for writing the state out.
    std::map<std::wstring, std::uint32_t> GetIntegers() const;
    std::map<std::wstring, std::vector<std::wstring>> GetStringLists() const;

private:
    // A list's strings one after the other in one buffer, with where each
    // ends: a save stores its list in one allocation rather than one per
    // string (bench_module: BM_SaveStateTenEntries).
    struct PackedList
    {
        std::wstring characters;
        boost::container::small_vector<std::size_t, 16> ends;

        void Assign(const std::vector<std::wstring>& list);
        std::vector<std::wstring> Unpacked() const;
        void Clear();
    };

    struct Value
    {
        // When the key was first set: the keys are listed in this order.
        std::size_t added = 0;
        bool isList = false;
        std::uint32_t integer = 0;
        PackedList list;
    };
    using Values = std::map<std::wstring, Value>;

    // One node per key, holding its value and its place in the order: every
    // state save builds one of these (bench_module: BM_SaveStateTenEntries).
    Value& Set(const std::wstring& key);

    Values values;
    std::size_t keysAdded = 0;
};

} // namespace HostServices
