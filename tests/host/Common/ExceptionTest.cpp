/*
 * Checks that an exception built from wide text returns that text unchanged and also as UTF-8, and
 * that the derived exception keeps its file and line when caught as the base.
 */
#include "host/Common/Exception.h"
#include "host/Common/OruException.h"

#include <gtest/gtest.h>

namespace {

TEST(Exception, whatGivesTheMessageInUtf8)
{
    const Common::Exception e(L"\u00DCbersicht fehlt");
    // The literal is split because \x takes every hex digit that follows, so "\x9Cbersicht" would
    // swallow the "be".
    EXPECT_STREQ(e.what(), "\xC3\x9C"
                           "bersicht fehlt");
    EXPECT_STREQ(e.GetExceptionMessage(), L"\u00DCbersicht fehlt");
}

TEST(OruException, remembersWhereItWasRaisedAndIsACommonException)
{
    try {
        throw Common::OruException("RecentorPlugin.cpp", 42, L"Plugin not initialized");
    } catch (const Common::Exception& e) {
        const auto* oru = dynamic_cast<const Common::OruException*>(&e);
        ASSERT_NE(oru, nullptr);
        EXPECT_EQ(oru->GetFile(), "RecentorPlugin.cpp");
        EXPECT_EQ(oru->GetLine(), 42);
        EXPECT_STREQ(e.GetExceptionMessage(), L"Plugin not initialized");
    }
}

} // namespace
