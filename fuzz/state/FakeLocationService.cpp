/*
 * Answers every request with the same path, whatever the name or flag.
 */
#include "FakeLocationService.h"

namespace RecentorFuzz {

std::wstring FakeLocationService::GetLocation(const std::wstring&, bool)
{
    return L"/tmp/recentor-fuzz/excluded";
}

} // namespace RecentorFuzz
