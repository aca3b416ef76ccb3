/*
 * Tests the reader that lists the libraries an ELF file needs. Built modules are compared with the
 * output of readelf and small seed files with fixed lists, then a table of edits damages a good
 * module in one place per row. `ElfImage` holds the file in memory, lets a test change its
 * structures in place and runs the reader on the result, from a buffer or a temporary file. The
 * ElfW types follow the word size of this build, so the files read here must have the same one.
 */
#include "host/Application/ElfDependencies.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include <elf.h>
#include <link.h>

namespace {

using Problem = HostServices::ElfDependencies::Problem;
using Header = ElfW(Ehdr);
using Segment = ElfW(Phdr);
using Entry = ElfW(Dyn);

// A linker-made library's bytes with the structures a test damages. The
// file is well formed, so its dynamic section lies at its segment's offset.
class ElfImage
{
public:
    // A file that cannot be opened leaves `bytes` empty, which Read reports as not ELF.
    explicit ElfImage(const char* path)
    {
        QFile file(QString::fromUtf8(path));
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }

    // Refers into `bytes`, so the reference is invalid once they are resized or replaced. At least
    // a whole header must be there.
    Header& GetHeader() { return *reinterpret_cast<Header*>(bytes.data()); }
    Segment& GetSegment(ElfW(Word) type)
    {
        auto* segments = reinterpret_cast<Segment*>(bytes.data() + GetHeader().e_phoff);
        // Ends only at a match: ask only for a type the file has, and before the program header
        // offset is damaged.
        for (int i = 0;; ++i) {
            if (segments[i].p_type == type)
                return segments[i];
        }
    }
    // The loaded segment that holds the address.
    Segment& GetLoadSegmentOf(ElfW(Addr) address)
    {
        auto* segments = reinterpret_cast<Segment*>(bytes.data() + GetHeader().e_phoff);
        for (int i = 0;; ++i) {
            const Segment& segment = segments[i];
            // The end is exclusive and measured by the size in the file, not in memory. A segment
            // at 0x1000 with 0x200 file bytes holds 0x1000 to 0x11ff.
            if (segment.p_type == PT_LOAD && segment.p_vaddr <= address &&
                address < segment.p_vaddr + segment.p_filesz)
                return segments[i];
        }
    }
    // How many bytes from the address to the end of its segment's file part.
    ElfW(Xword) BytesLeftInSegment(ElfW(Addr) address)
    {
        const Segment& segment = GetLoadSegmentOf(address);
        // For that segment and address 0x1180 this gives 0x1000 + 0x200 - 0x1180 = 0x80.
        return segment.p_vaddr + segment.p_filesz - address;
    }
    Entry* GetEntries()
    {
        // Goes by file offset, so it still finds the entries after a test has changed the
        // segment's address.
        return reinterpret_cast<Entry*>(bytes.data() + GetSegment(PT_DYNAMIC).p_offset);
    }
    // The n-th entry with this tag.
    Entry& GetEntry(ElfW(Sxword) tag, int n = 0)
    {
        for (Entry* entry = GetEntries();; ++entry) {
            // The count drops only on a matching tag, as && stops before it otherwise. With n = 1
            // the first match compares 1 with 0 and moves on, and the second is returned. The tag
            // must occur often enough, for nothing else ends the loop.
            if (entry->d_tag == tag && n-- == 0)
                return *entry;
        }
    }

    Problem Read()
    {
        // Works on `bytes` directly, so edits made since the last call are seen. The reader object
        // stays the same, and a new result has to replace the previous one.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        return dependencies.Read(buffer);
    }
    // As the module loader reads: from a file, which, unlike a buffer, seeks
    // past its end without complaint.
    Problem ReadFromFile()
    {
        QTemporaryFile file;
        if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
            return Problem::NotElf;
        // Writing has left the position at the end of the file, so the reader must seek to what it
        // wants.
        return dependencies.Read(file);
    }

    QByteArray bytes;
    HostServices::ElfDependencies dependencies;
};

// What binutils reads from the same file.
QList<QByteArray> NeededByReadelf(const char* path)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"),
                  {QStringLiteral("--dynamic"), QStringLiteral("--wide"), QString::fromUtf8(path)});
    // Waits a minute at most. If the tool fails to run, the list stays empty, and the test that
    // uses it demands a list with entries.
    readelf.waitForFinished(60000);
    QList<QByteArray> needed;
    // Captures the name between the brackets: "(NEEDED) Shared library: [libc.so.6]" gives
    // "libc.so.6".
    const QRegularExpression line(QStringLiteral("\\(NEEDED\\)\\s+Shared library: \\[(.*)\\]"));
    auto matches = line.globalMatch(QString::fromUtf8(readelf.readAllStandardOutput()));
    while (matches.hasNext())
        needed << matches.next().captured(1).toUtf8();
    return needed;
}

class ElfDependenciesOfBuiltFiles : public testing::TestWithParam<const char*>
{
};

TEST_P(ElfDependenciesOfBuiltFiles, areTheNeededLibrariesReadelfFinds)
{
    if (QStandardPaths::findExecutable(QStringLiteral("readelf")).isEmpty())
        GTEST_SKIP() << "readelf (binutils) is not installed";
    ElfImage image(GetParam());
    ASSERT_FALSE(image.bytes.isEmpty()) << GetParam();
    ASSERT_EQ(image.Read(), Problem::None);
    // Keeps two empty lists from passing as equal.
    EXPECT_FALSE(image.dependencies.GetNeeded().isEmpty());
    // Compares the order too, not just the set of names.
    EXPECT_EQ(image.dependencies.GetNeeded(), NeededByReadelf(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Files, ElfDependenciesOfBuiltFiles,
                         testing::Values(TEST_PLUGIN_MODULE, TEST_REAL_MODULE),
                         [](const auto& info) {
                             // Tells two files apart; a third would need a name of its own.
                             return std::string(info.index == 0 ? "testModule" : "realModule");
                         });

// A seed file, the result of reading it and the libraries it names, in file order. A damaged one
// must name none, even if the damage comes late.
struct SeedCase
{
    const char* file;
    Problem expected;
    QList<QByteArray> needed;
};

class ElfDependenciesOfSmallFiles : public testing::TestWithParam<SeedCase>
{
};

// Laid out unlike the linker's: the dynamic segment's header comes first and
// its section starts a loaded segment.
TEST_P(ElfDependenciesOfSmallFiles, areReadFromTheirDynamicSection)
{
    // The path is a temporary that lives until the end of this statement, which is enough because
    // the constructor reads the whole file.
    ElfImage image(
        (QStringLiteral(TEST_ELF_SEEDS "/") + QLatin1String(GetParam().file)).toUtf8().constData());
    ASSERT_TRUE(image.bytes.startsWith(ELFMAG) || image.bytes.isEmpty());
    EXPECT_EQ(image.Read(), GetParam().expected);
    EXPECT_EQ(image.dependencies.GetNeeded(), GetParam().needed);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, ElfDependenciesOfSmallFiles,
    testing::Values(
        SeedCase{"qt5-module", Problem::None, {"libQt5Core.so.5", "libstdc++.so.6", "libc.so.6"}},
        SeedCase{
            "qt6-module", Problem::None, {"libQt6Widgets.so.6", "libQt6Core.so.6", "libc.so.6"}},
        SeedCase{"nothing-needed", Problem::None, {}},
        SeedCase{"no-dynamic-section", Problem::None, {}},
        SeedCase{"cut-in-strings", Problem::Damaged, {}}),
    [](const auto& info) {
        std::string name = info.param.file;
        // Test names may not contain hyphens: "qt5-module" becomes "qt5module".
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });

TEST(ElfDependencies, theRealModuleNeedsThisBuildsQtCore)
{
    ElfImage image(TEST_REAL_MODULE);
    ASSERT_EQ(image.Read(), Problem::None);
    // With Qt 5 this makes "libQt5Core.so.5", with Qt 6 "libQt6Core.so.6".
    const QByteArray core = "libQt" + QByteArray::number(QT_VERSION_MAJOR) + "Core.so." +
                            QByteArray::number(QT_VERSION_MAJOR);
    EXPECT_TRUE(image.dependencies.GetNeeded().contains(core));
}

// One edit to a good module and the result it must lead to. The edit runs on a freshly loaded
// image, so rows do not affect each other.
struct DamageCase
{
    const char* row;
    std::function<void(ElfImage&)> damage;
    Problem expected;
};

class ElfDependenciesOfDamagedFiles : public testing::TestWithParam<DamageCase>
{
};

TEST_P(ElfDependenciesOfDamagedFiles, areReportedAndNothingIsRead)
{
    ElfImage image(TEST_PLUGIN_MODULE);
    // Shows that the module is good before the edit, and fills the list, so that finding it empty
    // later proves the failed read cleared it.
    ASSERT_EQ(image.Read(), Problem::None);
    GetParam().damage(image);
    EXPECT_EQ(image.Read(), GetParam().expected);
    if (GetParam().expected != Problem::None) {
        EXPECT_TRUE(image.dependencies.GetNeeded().isEmpty());
    }
    // Repeated on a file because an offset past the end fails in a different place there: the seek
    // may succeed and only the read comes up short.
    EXPECT_EQ(image.ReadFromFile(), GetParam().expected) << "read from a file";
}

// Far above the addresses of the module's segments, yet low enough that adding a size does not
// overflow. It tests the range check alone.
constexpr auto Far = std::numeric_limits<ElfW(Addr)>::max() / 2;
// Adding to this wraps around. On a 64-bit system, an offset of Last - 8 plus one 56-byte program
// header comes to 47, which would pass a check that just compares the sum with the file size.
constexpr auto Last = std::numeric_limits<ElfW(Xword)>::max();

// Each row changes as little as it can. Entries are removed by giving them the tag DT_DEBUG and
// doubled by overwriting DT_SYMENT, so the section keeps its length and the other entries their
// places. A new row may only look up segments and tags that the test module has.
const DamageCase damageRows[] = {
    {"empty", [](ElfImage& image) { image.bytes.clear(); }, Problem::NotElf},
    {"text", [](ElfImage& image) { image.bytes = "not a library\n"; }, Problem::NotElf},
    // Long enough to hold an identification, and none.
    {"script",
     [](ElfImage& image) { image.bytes = "#!/bin/sh\necho this is not a library either\n"; },
     Problem::NotElf},
    {"truncatedHeader", [](ElfImage& image) { image.bytes.truncate(EI_NIDENT + 4); },
     Problem::Damaged},
    {"otherWordSize",
     [](ElfImage& image) {
         // Picks the class this build does not have: a 64-bit build marks the file as 32-bit.
         image.GetHeader().e_ident[EI_CLASS] = sizeof(void*) == 8 ? ELFCLASS32 : ELFCLASS64;
     },
     Problem::OtherSystem},
    {"otherByteOrder",
     [](ElfImage& image) {
         // Only the mark changes while the fields keep their byte order, so the reader has to
         // decide by the identification.
         auto& order = image.GetHeader().e_ident[EI_DATA];
         order = order == ELFDATA2LSB ? ELFDATA2MSB : ELFDATA2LSB;
     },
     Problem::OtherSystem},
    {"executable", [](ElfImage& image) { image.GetHeader().e_type = ET_EXEC; },
     Problem::NotSharedLibrary},
    {"otherProgramHeaderSize",
     [](ElfImage& image) { image.GetHeader().e_phentsize = sizeof(Segment) / 2; },
     Problem::Damaged},
    {"programHeadersPastTheEnd",
     [](ElfImage& image) {
         // Leaves eight bytes, too few for even one program header.
         image.GetHeader().e_phoff = static_cast<ElfW(Off)>(image.bytes.size()) - 8;
     },
     Problem::Damaged},
    {"programHeadersWrapAround", [](ElfImage& image) { image.GetHeader().e_phoff = Last - 8; },
     Problem::Damaged},
    // Nothing to read, from where the file ends: there is nothing to miss.
    {"noProgramHeadersAtTheEnd",
     [](ElfImage& image) {
         image.GetHeader().e_phnum = 0;
         // Zero bytes starting at the file size still lie within the file. Without segments there
         // is no dynamic section, so the result is an empty list and no problem.
         image.GetHeader().e_phoff = static_cast<ElfW(Off)>(image.bytes.size());
     },
     Problem::None},
    // Nothing to read either, but from a place the file does not reach.
    {"noProgramHeadersPastTheEnd",
     [](ElfImage& image) {
         image.GetHeader().e_phnum = 0;
         image.GetHeader().e_phoff = static_cast<ElfW(Off)>(image.bytes.size()) + 64;
     },
     Problem::Damaged},
    {"tooManyProgramHeaders",
     [](ElfImage& image) { image.GetHeader().e_phnum = std::numeric_limits<ElfW(Half)>::max(); },
     Problem::Damaged},
    {"noDynamicSection", [](ElfImage& image) { image.GetSegment(PT_DYNAMIC).p_type = PT_NULL; },
     Problem::None},
    // The same one twice: which of two the linker takes is not the reader's to guess.
    {"twoDynamicSections",
     [](ElfImage& image) { image.GetSegment(PT_GNU_STACK) = image.GetSegment(PT_DYNAMIC); },
     Problem::Damaged},
    {"dynamicSectionOutsideTheSegments",
     [](ElfImage& image) { image.GetSegment(PT_DYNAMIC).p_vaddr = Far; }, Problem::Damaged},
    // One entry more, which the file holds but the segment does not.
    {"dynamicSectionRunsPastItsSegment",
     [](ElfImage& image) {
         Segment& dynamic = image.GetSegment(PT_DYNAMIC);
         // One entry is 16 bytes on a 64-bit system, so with 0x200 bytes left in the segment the
         // section claims 0x210.
         dynamic.p_filesz = image.BytesLeftInSegment(dynamic.p_vaddr) + sizeof(Entry);
     },
     Problem::Damaged},
    {"dynamicSectionWithoutEnd",
     [](ElfImage& image) {
         // Cuts the section right before its DT_NULL entry. If that is entry 20, the size becomes
         // 20 * 16 = 320 bytes, and the end mark starts at offset 320, just outside.
         image.GetSegment(PT_DYNAMIC).p_filesz =
             (&image.GetEntry(DT_NULL) - image.GetEntries()) * sizeof(Entry);
     },
     Problem::Damaged},
    {"noStringTable", [](ElfImage& image) { image.GetEntry(DT_STRTAB).d_tag = DT_DEBUG; },
     Problem::Damaged},
    {"noStringTableSize", [](ElfImage& image) { image.GetEntry(DT_STRSZ).d_tag = DT_DEBUG; },
     Problem::Damaged},
    {"twoStringTables",
     [](ElfImage& image) { image.GetEntry(DT_SYMENT) = image.GetEntry(DT_STRTAB); },
     Problem::Damaged},
    {"twoStringTableSizes",
     [](ElfImage& image) { image.GetEntry(DT_SYMENT) = image.GetEntry(DT_STRSZ); },
     Problem::Damaged},
    {"stringTableOutsideTheSegments",
     [](ElfImage& image) { image.GetEntry(DT_STRTAB).d_un.d_ptr = Far; }, Problem::Damaged},
    {"stringTableRunsPastItsSegment",
     [](ElfImage& image) {
         // One byte more than the segment holds from the table's start, the smallest size that
         // must be refused.
         image.GetEntry(DT_STRSZ).d_un.d_val =
             image.BytesLeftInSegment(image.GetEntry(DT_STRTAB).d_un.d_ptr) + 1;
     },
     Problem::Damaged},
    {"stringTableSizeWrapsAround",
     [](ElfImage& image) { image.GetEntry(DT_STRSZ).d_un.d_val = Last; }, Problem::Damaged},
    {"neededNameOutsideTheStringTable",
     [](ElfImage& image) {
         // Valid offsets run from 0 to the size minus 1, so the size itself is the first one
         // outside.
         image.GetEntry(DT_NEEDED).d_un.d_val = image.GetEntry(DT_STRSZ).d_un.d_val;
     },
     Problem::Damaged},
    // The table ends two bytes into the last name.
    {"neededNameWithoutEnd",
     [](ElfImage& image) {
         ElfW(Xword) last = 0;
         // Looks for the name that starts furthest into the table. With the cut behind that start,
         // all needed names still begin inside, and the missing terminator is the only thing
         // wrong.
         for (const Entry* entry = image.GetEntries(); entry->d_tag != DT_NULL; ++entry) {
             if (entry->d_tag == DT_NEEDED)
                 last = std::max(last, entry->d_un.d_val);
         }
         // For a last name "libc.so.6" the table ends after "li".
         image.GetEntry(DT_STRSZ).d_un.d_val = last + 2;
     },
     Problem::Damaged},
};

INSTANTIATE_TEST_SUITE_P(Files, ElfDependenciesOfDamagedFiles, testing::ValuesIn(damageRows),
                         [](const auto& info) { return std::string(info.param.row); });

// A file cut short anywhere gives either its whole list or a report.
TEST(ElfDependencies, aTruncatedFileGivesItsWholeListOrAReport)
{
    ElfImage whole(TEST_PLUGIN_MODULE);
    ASSERT_EQ(whole.Read(), Problem::None);
    // The step of 7 saves time and, being odd, still brings the cut to each position within an
    // 8-byte word: 0, 7, 14, 21 leave 0, 7, 6, 5.
    for (int length = 0; length < whole.bytes.size(); length += 7) {
        ElfImage cut(TEST_PLUGIN_MODULE);
        cut.bytes.truncate(length);
        const Problem problem = cut.Read();
        if (problem == Problem::None) {
            // A cut may miss everything the reader needs, but then the list has to be complete. A
            // shorter list without a report is what this test rules out.
            EXPECT_EQ(cut.dependencies.GetNeeded(), whole.dependencies.GetNeeded()) << length;
        } else {
            // The bytes that are left are unchanged, so a foreign system or a wrong file type
            // would be a false report.
            EXPECT_TRUE(problem == Problem::NotElf || problem == Problem::Damaged) << length;
        }
    }
}

} // namespace
