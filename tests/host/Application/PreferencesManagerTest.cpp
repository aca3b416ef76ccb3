/*
 * Checks how plug-in defaults get from an XML file in a given folder into a plug-in's state
 * restore. A test writes a file into a temporary folder, has the manager restore from it, and then
 * looks at what the recording plug-in was handed or at the message of the exception thrown. Two
 * rules run through the failure tests: the plug-in's restore is not called when the file is
 * refused, and faults in a file are reported with its full path. Value-parameterised suites cover
 * the accepted numbers and the malformed files, both on top of the same fixture.
 */
#include "host/Application/PreferencesManager.h"

#include "framework/IState.h"
#include "framework/IStateData.h"
#include "framework/PluginBase.h"
#include "host/Common/Exception.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

const std::wstring FileName = L"RecentorPluginPreferences.xml";

// A plug-in that keeps what its state restore was handed.
class RecordingStatePlugin : public Oru::PluginBase, public Oru::IState
{
public:
    const std::wstring& GetId() const override { return id; }
    void SaveState(boost::shared_ptr<Oru::IStateData>) override {}
    // Adds to what earlier calls recorded instead of replacing it, so a second restore would show
    // both in the counter and as repeated keys.
    void RestoreState(boost::shared_ptr<Oru::IStateData> data) override
    {
        ++restores;
        for (const auto& key : data->GetKeys())
            keys.push_back(key);
        maxHistoryItems = data->GetInteger(L"maxHistoryItems");
    }

    std::wstring id = L"Test.plugin.Recording";
    int restores = 0;
    std::vector<std::wstring> keys;
    std::uint32_t maxHistoryItems = 0;
};

// Does not implement IState, so there is nothing in it to restore into.
class StatelessPlugin : public Oru::PluginBase
{
public:
    const std::wstring& GetId() const override { return id; }
    std::wstring id = L"Test.plugin.Stateless";
};

class PreferencesManagerTest : public testing::Test
{
protected:
    // Returns void because ASSERT_TRUE needs that. A failed open ends only this helper, and the
    // test goes on. The content reaches the disk when the QFile is destroyed on return.
    void Write(const QByteArray& content,
               const QString& name = QStringLiteral("RecentorPluginPreferences.xml"))
    {
        QFile file(QDir(folder.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    std::wstring FilePath() const
    {
        return QDir(folder.path()).filePath(QString::fromStdWString(FileName)).toStdWString();
    }

    // The message of the failure of a restore, or "" when it succeeded.
    std::wstring FailureOf(const std::wstring& fileName = FileName)
    {
        // Catches the host's own exception type only. Anything else leaves the helper and fails
        // the test, so a stray exception cannot pass for a reported fault.
        try {
            manager.RestorePluginDefaults(plugin, fileName);
        } catch (const Common::Exception& failure) {
            return failure.GetExceptionMessage();
        }
        return {};
    }

    // Declared before the manager, which takes its path while being constructed. Members are built
    // in this order and destroyed in reverse, so the folder is there for as long as the manager
    // is.
    QTemporaryDir folder;
    HostServices::PreferencesManager manager{folder.path()};
    boost::shared_ptr<RecordingStatePlugin> plugin = boost::make_shared<RecordingStatePlugin>();
};

TEST_F(PreferencesManagerTest, handsTheDefaultMaximumToTheStateRestore)
{
    Write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<RecentorPluginPreferences version=\"1\">\n"
          "  <maxHistoryItems>7</maxHistoryItems>\n"
          "</RecentorPluginPreferences>\n");
    EXPECT_EQ(FailureOf(), L"");
    EXPECT_EQ(plugin->restores, 1);
    EXPECT_EQ(plugin->maxHistoryItems, 7u);
}

// A restore that listed the entries' key would empty the history.
TEST_F(PreferencesManagerTest, handsOverTheMaximumOnlyNotTheEntries)
{
    Write("<RecentorPluginPreferences version=\"1\"><maxHistoryItems>4</maxHistoryItems>"
          "</RecentorPluginPreferences>");
    ASSERT_EQ(FailureOf(), L"");
    EXPECT_EQ(plugin->keys, std::vector<std::wstring>{L"maxHistoryItems"});
}

TEST_F(PreferencesManagerTest, skipsElementsItDoesNotKnowAndBlanksAroundTheNumber)
{
    // The unknown element has an attribute and a child, so it must be skipped as a whole. The line
    // breaks and spaces around 10 must not count as part of the number.
    Write("<RecentorPluginPreferences version=\"1\">"
          "<comesLater enabled=\"yes\"><deeper/></comesLater>"
          "<maxHistoryItems>\n  10 \n</maxHistoryItems>"
          "<!-- a comment -->"
          "</RecentorPluginPreferences>");
    EXPECT_EQ(FailureOf(), L"");
    EXPECT_EQ(plugin->maxHistoryItems, 10u);
}

TEST_F(PreferencesManagerTest, theShippedDefaultsAreAccepted)
{
    // Reads the folder of the defaults that are shipped, not the temporary one. The 4 expected
    // below is the value in that file and has to change with it.
    HostServices::PreferencesManager shipped(QStringLiteral(RECENTOR_SHIPPED_DEFAULTS_DIR));
    ASSERT_NO_THROW(shipped.RestorePluginDefaults(plugin, FileName));
    EXPECT_EQ(plugin->maxHistoryItems, 4u);
}

struct MalformedFile
{
    const char* name;
    QByteArray content;
    std::wstring fault; // a part of the message that says what is wrong
};

// GoogleTest finds this overload by the argument's type and uses it to print a parameter. Without
// it, a failure would dump the struct, whose content can exceed 64 KiB.
void PrintTo(const MalformedFile& file, std::ostream* out)
{
    *out << file.name;
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MalformedDefaultsTest : public PreferencesManagerTest,
                              public testing::WithParamInterface<MalformedFile>
{
};

TEST_P(MalformedDefaultsTest, failsNamingTheFileAndTheFaultAndRestoresNothing)
{
    Write(GetParam().content);
    const std::wstring message = FailureOf();
    EXPECT_NE(message.find(FilePath()), std::wstring::npos) << message;
    EXPECT_NE(message.find(GetParam().fault), std::wstring::npos) << message;
    EXPECT_EQ(plugin->restores, 0);
}

// The text goes in unescaped, which lets a row pass markup: "<value>4</value>" becomes a child
// element of maxHistoryItems.
QByteArray WithMaximum(const QByteArray& text)
{
    return "<RecentorPluginPreferences version=\"1\"><maxHistoryItems>" + text +
           "</maxHistoryItems></RecentorPluginPreferences>";
}

class AcceptedMaximumTest : public PreferencesManagerTest,
                            public testing::WithParamInterface<std::uint32_t>
{
};

// Each digit counts, the range's ends included.
TEST_P(AcceptedMaximumTest, isHandedToTheStateRestore)
{
    Write(WithMaximum(QByteArray::number(GetParam())));
    EXPECT_EQ(FailureOf(), L"");
    EXPECT_EQ(plugin->maxHistoryItems, GetParam());
}

// Range leaves out its end, so this runs for 1 to 10. The rows "zero" and "eleven" cover the
// values just outside.
INSTANTIATE_TEST_SUITE_P(Range, AcceptedMaximumTest, testing::Range(1u, 11u));

// A well-formed file of exactly `size` bytes, the rest of it a comment.
QByteArray PaddedTo(int size)
{
    // The head is 107 bytes with the opening of the comment, and the closing takes 3. For 65536
    // bytes that leaves 65426 of filler. The size must be at least 110, or the filler's length
    // would be negative.
    const QByteArray head = WithMaximum("4") + "<!--";
    return head + QByteArray(size - head.size() - 3, 'x') + "-->";
}

// Each row breaks one rule, so the fault text shows which check refused it. The number 4294967297
// is 2^32 + 1 and would wrap to 1, which is in range, so it has to fail as a number before the
// range is looked at.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedDefaultsTest,
    testing::Values(
        MalformedFile{"empty", "", L"not well-formed"},
        MalformedFile{"notXml", "maxHistoryItems=4\n", L"not well-formed"},
        MalformedFile{
            "unclosedRoot",
            "<RecentorPluginPreferences version=\"1\"><maxHistoryItems>4</maxHistoryItems>",
            L"not well-formed"},
        MalformedFile{"garbageAfterRoot", WithMaximum("4") + "<second/>", L"not well-formed"},
        MalformedFile{"wrongRoot", "<OtherPluginPreferences version=\"1\"/>",
                      L"root element <OtherPluginPreferences>"},
        MalformedFile{"noVersion",
                      "<RecentorPluginPreferences><maxHistoryItems>4</maxHistoryItems>"
                      "</RecentorPluginPreferences>",
                      L"version \"\""},
        MalformedFile{
            "newerVersion",
            "<RecentorPluginPreferences version=\"2\"><maxHistoryItems>4</maxHistoryItems>"
            "</RecentorPluginPreferences>",
            L"version \"2\""},
        MalformedFile{"noMaximum", "<RecentorPluginPreferences version=\"1\"/>",
                      L"no <maxHistoryItems>"},
        MalformedFile{
            "maximumTwice",
            "<RecentorPluginPreferences version=\"1\"><maxHistoryItems>4</maxHistoryItems>"
            "<maxHistoryItems>5</maxHistoryItems></RecentorPluginPreferences>",
            L"more than once"},
        MalformedFile{"word", WithMaximum("four"), L"\"four\", which is not a whole number"},
        MalformedFile{"emptyNumber", WithMaximum(""), L"not a whole number"},
        MalformedFile{"negative", WithMaximum("-1"), L"not a whole number"},
        MalformedFile{"signed", WithMaximum("+4"), L"not a whole number"},
        MalformedFile{"fraction", WithMaximum("4.5"), L"not a whole number"},
        MalformedFile{"beyond32Bits", WithMaximum("4294967297"), L"not a whole number"},
        MalformedFile{"zero", WithMaximum("0"), L"outside the range 1 to 10"},
        MalformedFile{"eleven", WithMaximum("11"), L"outside the range 1 to 10"},
        MalformedFile{"nestedElement", WithMaximum("<value>4</value>"), L"not well-formed"},
        MalformedFile{"tooLarge", WithMaximum("4") + "<!--" + QByteArray(70 * 1024, 'x') + "-->",
                      L"too large"},
        MalformedFile{"oneByteOverTheLimit", PaddedTo(64 * 1024 + 1), L"is 65537 bytes long"}),
    [](const testing::TestParamInfo<MalformedFile>& info) { return std::string(info.param.name); });

TEST_F(PreferencesManagerTest, aFileOfTheLargestSizeIsRead)
{
    // Exactly 65536 bytes is still accepted; the row "oneByteOverTheLimit" refuses 65537.
    Write(PaddedTo(64 * 1024));
    EXPECT_EQ(FailureOf(), L"");
    EXPECT_EQ(plugin->maxHistoryItems, 4u);
}

TEST_F(PreferencesManagerTest, missingFileIsNamedWithItsFolder)
{
    // Nothing was written, so the folder exists but is empty.
    const std::wstring message = FailureOf();
    EXPECT_NE(message.find(FilePath()), std::wstring::npos) << message;
    EXPECT_NE(message.find(L"does not exist"), std::wstring::npos) << message;
    EXPECT_EQ(plugin->restores, 0);
}

TEST_F(PreferencesManagerTest, unreadableFileSaysItCannotBeRead)
{
    // A directory under the file's name cannot be read as a file, whoever
    // runs the test (permission bits would not stop root).
    ASSERT_TRUE(QDir(folder.path()).mkdir(QString::fromStdWString(FileName)));
    const std::wstring message = FailureOf();
    EXPECT_NE(message.find(FilePath()), std::wstring::npos) << message;
    EXPECT_NE(message.find(L"cannot be read"), std::wstring::npos) << message;
    EXPECT_EQ(plugin->restores, 0);
}

TEST_F(PreferencesManagerTest, namesOutsideTheFolderAreRefused)
{
    // The good file is written to the outer folder, so "../" plus its name leads to a file that
    // would restore without error. Only a check of the name itself can refuse it.
    QTemporaryDir inner(QDir(folder.path()).filePath(QStringLiteral("inner-XXXXXX")));
    Write(WithMaximum("4"));
    HostServices::PreferencesManager nested(inner.path());
    // Besides the path upwards, these are a name that is a folder, an empty name, and one with a
    // backslash, which is an ordinary character in a Unix file name but is refused all the same.
    for (const std::wstring& name : {std::wstring(L"../") + FileName, std::wstring(L".."),
                                     std::wstring(L""), std::wstring(L"a\\b.xml")}) {
        try {
            nested.RestorePluginDefaults(plugin, name);
            ADD_FAILURE() << "accepted " << std::string(name.begin(), name.end());
        } catch (const Common::Exception& failure) {
            EXPECT_NE(
                std::wstring(failure.GetExceptionMessage()).find(L"is not the name of a file"),
                std::wstring::npos);
        }
    }
    EXPECT_EQ(plugin->restores, 0);
}

TEST_F(PreferencesManagerTest, pluginWithoutStateIsNamedInTheFailure)
{
    // The file is a good one, so the missing state interface is the only reason left to fail.
    Write(WithMaximum("4"));
    const auto stateless = boost::make_shared<StatelessPlugin>();
    try {
        manager.RestorePluginDefaults(stateless, FileName);
        FAIL() << "restored into a plug-in without state";
    } catch (const Common::Exception& failure) {
        const std::wstring message = failure.GetExceptionMessage();
        EXPECT_NE(message.find(L"Test.plugin.Stateless"), std::wstring::npos) << message;
        EXPECT_NE(message.find(FilePath()), std::wstring::npos) << message;
    }
}

TEST_F(PreferencesManagerTest, noPluginIsAFailureNotACrash)
{
    Write(WithMaximum("4"));
    // The braces make an empty shared pointer. It must be turned into an exception before anything
    // is called through it.
    EXPECT_THROW(manager.RestorePluginDefaults({}, FileName), Common::Exception);
}

} // namespace
