/*
 * Replays stored fuzzer inputs as ordinary tests, one case for each file. InputFiles lists the
 * folders at run time, CaseName turns each path into a case name, and the test body loads the
 * bytes and hands them to a checker. The checker's returned text is compared, so a mismatch prints
 * what it reported. The URI and ELF checks are plain calls, while the state cases share one
 * harness that lives as long as their suite.
 */
#include "elf/ElfProperties.h"
#include "state/StateFuzzHarness.h"
#include "uri/UriProperties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> InputFiles(std::initializer_list<const char*> folders)
{
    std::vector<fs::path> files;
    for (const char* folder : folders) {
        // A folder that does not exist counts as having no inputs; iterating over it would throw.
        if (!fs::is_directory(folder)) {
            continue;
        }
        for (const auto& entry : fs::directory_iterator(folder)) {
            // Names beginning with a dot are housekeeping files, not inputs.
            if (entry.is_regular_file() && entry.path().filename().string().front() != '.') {
                files.push_back(entry.path());
            }
        }
    }
    // Directory iteration has no set order; sorting keeps the cases in the same order from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // Stream buffer iterators skip no whitespace, so each byte arrives as stored. A file that
    // cannot be opened yields no bytes.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string CaseName(const testing::TestParamInfo<fs::path>& info)
{
    // The folder's name keeps files of the same name in two folders apart: `found/crash-1` becomes
    // `found_crash_1`.
    std::string name =
        info.param.parent_path().filename().string() + "_" + info.param.filename().string();
    for (char& c : name) {
        // The cast matters for bytes above 127, since isalnum is undefined for negative values.
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            c = '_';
        }
    }
    return name;
}

class UriInputReplay : public testing::TestWithParam<fs::path>
{
};

TEST_P(UriInputReplay, uriAndPathPropertiesHold)
{
    const auto bytes = ReadBytes(GetParam());
    EXPECT_EQ(RecentorFuzz::UriProperties::Check(bytes.data(), bytes.size()), "");
}

INSTANTIATE_TEST_SUITE_P(FuzzInputs, UriInputReplay,
                         testing::ValuesIn(InputFiles({URI_CORPUS_DIR, URI_FOUND_DIR})), CaseName);

class ElfInputReplay : public testing::TestWithParam<fs::path>
{
};

TEST_P(ElfInputReplay, libraryFileReadingStaysWithinTheFile)
{
    const auto bytes = ReadBytes(GetParam());
    EXPECT_EQ(RecentorFuzz::ElfProperties::Check(bytes.data(), bytes.size()), "");
}

INSTANTIATE_TEST_SUITE_P(FuzzInputs, ElfInputReplay,
                         testing::ValuesIn(InputFiles({ELF_CORPUS_DIR, ELF_FOUND_DIR})), CaseName);

class StateInputReplay : public testing::TestWithParam<fs::path>
{
protected:
    // One load of the module for all cases, as in the fuzzer.
    static void SetUpTestSuite()
    {
        harness = std::make_unique<RecentorFuzz::StateFuzzHarness>(RECENTOR_MODULE_PATH);
    }
    // Releases the harness when the suite ends, not during static destruction after main.
    static void TearDownTestSuite() { harness.reset(); }

    static std::unique_ptr<RecentorFuzz::StateFuzzHarness> harness;
};

std::unique_ptr<RecentorFuzz::StateFuzzHarness> StateInputReplay::harness;

TEST_P(StateInputReplay, restoreRefreshAndSaveStayWithinBounds)
{
    const auto bytes = ReadBytes(GetParam());
    EXPECT_EQ(harness->Run(bytes.data(), bytes.size()), "");
}

INSTANTIATE_TEST_SUITE_P(FuzzInputs, StateInputReplay,
                         testing::ValuesIn(InputFiles({STATE_CORPUS_DIR, STATE_FOUND_DIR})),
                         CaseName);

} // namespace
