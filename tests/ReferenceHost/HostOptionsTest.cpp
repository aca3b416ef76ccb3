/*
 * Feeds argument lists to AsksOnlyForText and checks whether each is recognised as a request for
 * help or version text alone.
 */
#include "ReferenceHost/HostOptions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using ReferenceHost::HostOptions;

// Whether a command line only asks for the help or version text, which the
// host prints without a display.
struct TextOnlyRow
{
    // Used as the test's name, so it may hold only letters, digits and underscores and must be
    // unique.
    const char* name;
    std::vector<const char*> arguments;
    bool textOnly;
};

// GoogleTest finds this overload by its argument type and prints the row's name instead of its raw
// bytes.
void PrintTo(const TextOnlyRow& row, std::ostream* out)
{
    *out << row.name;
}

class TextOnlyTest : public ::testing::TestWithParam<TextOnlyRow>
{
};

TEST_P(TextOnlyTest, isToldFromTheArgumentsBeforeAnyDisplayIsNeeded)
{
    std::vector<const char*> argv{"recentor-host"};
    argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    // Counted before the closing null pointer is added: "notes.txt" and "--version" give an argc
    // of 3 and four entries in argv.
    const int argc = static_cast<int>(argv.size());
    argv.push_back(nullptr);
    EXPECT_EQ(HostOptions::AsksOnlyForText(argc, argv.data()), GetParam().textOnly);
}

// Arguments after "--" are documents, so "--help" there does not ask for help, while "-h" before
// it does.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, TextOnlyTest,
    ::testing::Values(TextOnlyRow{"nothing", {}, false}, TextOnlyRow{"help", {"--help"}, true},
                      TextOnlyRow{"helpAll", {"--help-all"}, true},
                      TextOnlyRow{"shortVersion", {"-v"}, true},
                      TextOnlyRow{"afterADocument", {"notes.txt", "--version"}, true},
                      TextOnlyRow{"documentsOnly", {"notes.txt", "todo.txt"}, false},
                      TextOnlyRow{"documentNamedLikeAnOption", {"--", "--help"}, false},
                      TextOnlyRow{"optionBeforeTheDocuments", {"-h", "--", "-v"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
