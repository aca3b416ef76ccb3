/*
 * Tests opening, saving and Save As of text documents with real files in a temporary folder. The
 * shared fixture wires the dispatcher to a tab widget and to a listener that records its signals;
 * a test drives the dispatcher, then compares the files on disk, the tabs and what was announced.
 * Refusals are expected as Common::Exception, and tabs, files and announcements must then be as if
 * nothing had happened. The recent-entry suite also goes through the history store, which outlives
 * a single test and is therefore cleared before and after use.
 */
#include "ReferenceHost/TextDocumentDispatcher.h"
#include "ReferenceHost/DocumentTabs.h"

#include "host/Common/Exception.h"
#include "host/Common/NullLogContext.h"
#include "host/Persistence/DirectoryNode.h"
#include "host/Persistence/HistoryStore.h"
#include "host/Persistence/Resolver.h"

#include <gtest/gtest.h>

#include <boost/pointer_cast.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <functional>
#include <ostream>

#include <sys/stat.h>

namespace {

using ReferenceHost::DocumentTabs;
using ReferenceHost::TextDocumentDispatcher;

// One received signal. The URI is kept as text, so that a failed comparison prints it readably.
struct Announcement
{
    std::string uri;
    std::wstring name;
};

// Appends signals in the order they arrive, so a test can check their number as well as their
// content. The has_slots base keeps track of the connections and drops them when the listener is
// destroyed.
struct Listener : sigslot::has_slots<sigslot::single_threaded>
{
    void OnOpened(const Common::URI& uri, const std::wstring& name, bool /*flag*/)
    {
        opened.push_back({uri.toString(), name});
    }
    void OnSaved(const Common::URI& uri, const std::wstring& name, bool /*flag*/)
    {
        saved.push_back({uri.toString(), name});
    }
    std::vector<Announcement> opened;
    std::vector<Announcement> saved;
};

class TextDocumentDispatcherTest : public ::testing::Test
{
protected:
    // Connecting in the body is early enough and not too early: all members, the listener declared
    // last among them, are constructed by then.
    TextDocumentDispatcherTest()
    {
        dispatcher.DocumentOpened.connect(&listener, &Listener::OnOpened);
        dispatcher.DocumentSaved.connect(&listener, &Listener::OnSaved);
    }

    // Writes the bytes unchanged and replaces a file of that name. The file is closed when the
    // function returns, so the caller opens complete content. Folders in the name are not created;
    // they have to exist first.
    QString Create(const QString& name, const QByteArray& bytes)
    {
        QString path = dir.path() + QLatin1Char('/') + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    // Builds the expected URI with the dispatcher's own conversion, so the tests compare
    // announcements with that and not with a URI spelled out by hand.
    static std::string UriOf(const QString& path)
    {
        return TextDocumentDispatcher::URIOf(path).toString();
    }

    // A file that is missing or cannot be opened reads as empty, the same as an empty file.
    // Comparisons therefore use expected content that is not empty.
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    DocumentTabs tabs;
    // Takes the address of the tabs, so these must stay declared above it: they are then
    // constructed before the dispatcher and destroyed after it.
    TextDocumentDispatcher dispatcher{&tabs};
    Listener listener;
};

TEST_F(TextDocumentDispatcherTest, openingShowsTheTextAndAnnouncesTheDocument)
{
    const QString path = Create(QStringLiteral("notes.txt"), "first line\n");
    // The text arguments are all empty, so the name expected below can only come from the URI.
    dispatcher.OpenDocument(TextDocumentDispatcher::URIOf(path), L"", L"", 35, L"");

    // An assertion, not an expectation: the lines below index the first tab, and the first
    // announcement after the next such check.
    ASSERT_EQ(tabs.count(), 1);
    EXPECT_EQ(tabs.TextAt(0), QStringLiteral("first line\n"));
    ASSERT_EQ(listener.opened.size(), 1u);
    EXPECT_EQ(listener.opened[0].uri, UriOf(path));
    EXPECT_EQ(listener.opened[0].name, L"notes.txt");
}

TEST_F(TextDocumentDispatcherTest, reopeningAnOpenDocumentKeepsOneTabAndAnnouncesAgain)
{
    const QString path = Create(QStringLiteral("a.txt"), "a");
    dispatcher.OpenPath(path);
    dispatcher.OpenPath(Create(QStringLiteral("b.txt"), "b"));
    // The third open finds a.txt in a tab already. Two tabs, current index 0 and three
    // announcements show that it selected that tab and still announced the document.
    dispatcher.OpenPath(path);

    EXPECT_EQ(tabs.count(), 2);
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_EQ(listener.opened.size(), 3u);
}

// One thing that cannot be opened as text. With neither bytes nor folder set nothing is created,
// which gives the missing document.
struct Unopenable
{
    const char* name;
    const char* file;
    QByteArray bytes; // empty: the file is not created
    // Looked at before the bytes, which are ignored when this is set.
    bool folder;
};

class UnopenableDocumentTest : public TextDocumentDispatcherTest,
                               public ::testing::WithParamInterface<Unopenable>
{
};

TEST_P(UnopenableDocumentTest, failsWithAMessageNamingTheDocument)
{
    QString path = dir.path() + QLatin1Char('/') + QLatin1String(GetParam().file);
    if (GetParam().folder)
        QDir(dir.path()).mkdir(QLatin1String(GetParam().file));
    else if (!GetParam().bytes.isEmpty())
        path = Create(QLatin1String(GetParam().file), GetParam().bytes);
    // Caught by hand instead of with EXPECT_THROW, because the message has to be examined too.
    // FAIL() returns from the test, so a document that did open is reported once, without the
    // checks further down.
    try {
        dispatcher.OpenPath(path);
        FAIL() << "opened " << path.toStdString();
    } catch (const Common::Exception& exception) {
        const QString message = QString::fromWCharArray(exception.GetExceptionMessage());
        EXPECT_TRUE(message.contains(path)) << message.toStdString();
    }
    EXPECT_EQ(tabs.count(), 0);
    EXPECT_TRUE(listener.opened.empty());
}

// The length 7 is given because the bytes contain NULs: without it QByteArray would stop at the
// first one and keep only 4 bytes, and the case would no longer have a NUL in it.
INSTANTIATE_TEST_SUITE_P(Documents, UnopenableDocumentTest,
                         ::testing::Values(Unopenable{"missing", "gone.txt", {}, false},
                                           Unopenable{"folder", "folder", {}, true},
                                           Unopenable{"binary", "image.bin",
                                                      QByteArray("\x89PNG\0\0\x01", 7), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextDocumentDispatcherTest, saveWritesTheTextAndAnnouncesIt)
{
    const QString path = Create(QStringLiteral("a.txt"), "old");
    dispatcher.OpenPath(path);
    // Puts other text under the same path without typing it. AddDocument leaves the new tab
    // unmodified, so the write checked below shows that SaveCurrent does not depend on the
    // modified flag.
    tabs.removeTab(0);
    tabs.AddDocument(path, QStringLiteral("new text"));
    EXPECT_FALSE(tabs.IsModified(0));
    dispatcher.SaveCurrent();

    EXPECT_EQ(Read(path), QByteArray("new text"));
    ASSERT_EQ(listener.saved.size(), 1u);
    EXPECT_EQ(listener.saved[0].uri, UriOf(path));
}

TEST_F(TextDocumentDispatcherTest, saveAsMovesTheTabToTheNewDocument)
{
    const QString path = Create(QStringLiteral("a.txt"), "text");
    dispatcher.OpenPath(path);
    const QString copy = dir.path() + QStringLiteral("/copy.txt");
    // Afterwards the tab belongs to the copy: its path, the announced URI and the announced name
    // are all those of the new file.
    dispatcher.SaveCurrentAs(copy);

    EXPECT_EQ(Read(copy), QByteArray("text"));
    EXPECT_EQ(tabs.PathAt(0), copy);
    ASSERT_EQ(listener.saved.size(), 1u);
    EXPECT_EQ(listener.saved[0].uri, UriOf(copy));
    EXPECT_EQ(listener.saved[0].name, L"copy.txt");
}

TEST_F(TextDocumentDispatcherTest, savingWithoutADocumentFails)
{
    // With no tab there is nothing to save, and that is an error the caller hears of, not a silent
    // return.
    EXPECT_THROW(dispatcher.SaveCurrent(), Common::Exception);
    EXPECT_TRUE(listener.saved.empty());
}

TEST_F(TextDocumentDispatcherTest, aDocumentThatWouldChangeOpensReadOnlyWithANoticeAndIsNotSaved)
{
    QStringList notes;
    // The callback holds a reference to a local of this test, while the dispatcher lives on in the
    // fixture until after the body; nothing may give a notice after that.
    dispatcher.SetPrompts({}, [&notes](const QString& note) { notes << note; });
    // The byte E9 followed by a carriage return is not valid UTF-8, so decoding these six bytes
    // and writing the text out as UTF-8 would not give the same six back.
    const QByteArray latin1("caf\xE9\r\n");
    const QString path = Create(QStringLiteral("latin1.txt"), latin1);
    dispatcher.OpenPath(path);

    ASSERT_EQ(tabs.count(), 1);
    EXPECT_TRUE(qobject_cast<QPlainTextEdit*>(tabs.widget(0))->isReadOnly());
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes.front().contains(path) && notes.front().contains(QLatin1String("read-only")))
        << notes.front().toStdString();
    // The refusal covers Save As too: text that was not read faithfully may not reach another file
    // either, and the target must not even be created.
    EXPECT_FALSE(dispatcher.CanSaveCurrent());
    EXPECT_THROW(dispatcher.SaveCurrent(), Common::Exception);
    EXPECT_THROW(dispatcher.SaveCurrentAs(dir.path() + QStringLiteral("/copy.txt")),
                 Common::Exception);
    EXPECT_EQ(Read(path), latin1);
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/copy.txt")));
    EXPECT_TRUE(listener.saved.empty());
}

TEST_F(TextDocumentDispatcherTest, aDocumentSwappedForALinkIsNotSavedAndStaysModified)
{
    // The file the link will point to. If the save followed the link, this is what it would
    // overwrite.
    const QString victim = Create(QStringLiteral(".bashrc"), "export PATH\n");
    const QString path = Create(QStringLiteral("notes.txt"), "notes\n");
    dispatcher.OpenPath(path);
    // Edits through the widget, as typing does, so the tab counts as modified before the save is
    // tried.
    qobject_cast<QPlainTextEdit*>(tabs.widget(0))->appendPlainText(QStringLiteral("edit"));
    // The document was opened as a regular file and changes only now, so the check has to happen
    // at saving. It must be removed first because QFile::link does not replace an existing file.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::link(victim, path));

    EXPECT_THROW(dispatcher.SaveCurrent(), Common::Exception);
    EXPECT_EQ(Read(victim), QByteArray("export PATH\n"));
    // The tab must still count as modified, or the edit would look saved although it is on no
    // disk.
    EXPECT_TRUE(tabs.IsModified(0));
    EXPECT_TRUE(listener.saved.empty());
}

TEST_F(TextDocumentDispatcherTest, saveAsThroughADanglingLinkWritesNothingAndRecordsNothing)
{
    const QString target = dir.path() + QStringLiteral("/elsewhere/new.txt");
    // The folder of the target exists, so a write through the link could succeed. Without it the
    // save would fail for want of a folder and the test would prove nothing about links.
    QDir(dir.path()).mkdir(QStringLiteral("elsewhere"));
    const QString link = dir.path() + QStringLiteral("/link.txt");
    ASSERT_TRUE(QFile::link(target, link));
    dispatcher.OpenPath(Create(QStringLiteral("a.txt"), "text\n"));

    EXPECT_THROW(dispatcher.SaveCurrentAs(link), Common::Exception);
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(listener.saved.empty());
}

// Save As onto a document: refused where another tab holds it, whichever
// side of the current tab that is; onto the current document's own path it
// is a plain save.
struct SaveAsTarget
{
    const char* name;
    // Both numbers index the paths in the order they are opened, which is also the order of the
    // tabs.
    int current;
    int target;
    bool refused;
};

// GoogleTest finds this by argument-dependent lookup and prints the name where it would otherwise
// dump the bytes of the row, pointers included.
void PrintTo(const SaveAsTarget& row, std::ostream* out)
{
    *out << row.name;
}

class SaveAsTargetTest : public TextDocumentDispatcherTest,
                         public ::testing::WithParamInterface<SaveAsTarget>
{
};

TEST_P(SaveAsTargetTest, isRefusedOnlyWhereAnotherTabHoldsTheDocument)
{
    const QStringList paths{Create(QStringLiteral("a.txt"), "a\n"),
                            Create(QStringLiteral("b.txt"), "b\n")};
    for (const QString& path : paths)
        dispatcher.OpenPath(path);
    // Opening left its own choice of current tab, so the row's tab is selected only after the
    // loop.
    tabs.setCurrentIndex(GetParam().current);
    qobject_cast<QPlainTextEdit*>(tabs.widget(GetParam().current))
        ->appendPlainText(QStringLiteral("edit"));
    const QString target = paths[GetParam().target];
    // Taken from disk after the edit, which so far exists only in the tab. A refused save has to
    // leave exactly this.
    const QByteArray before = Read(target);

    if (GetParam().refused) {
        try {
            dispatcher.SaveCurrentAs(target);
            FAIL() << "saved over " << target.toStdString();
        } catch (const Common::Exception& exception) {
            const QString message = QString::fromWCharArray(exception.GetExceptionMessage());
            EXPECT_TRUE(message.contains(target) &&
                        message.contains(QLatin1String("open in another tab")))
                << message.toStdString();
        }
        EXPECT_EQ(Read(target), before);
        EXPECT_TRUE(tabs.IsModified(GetParam().current));
        EXPECT_TRUE(listener.saved.empty());
    } else {
        dispatcher.SaveCurrentAs(target);
        // Compared with the tab's text and not with a literal, so the check does not depend on how
        // appendPlainText places line breaks.
        EXPECT_EQ(Read(target), tabs.TextAt(GetParam().current).toUtf8());
        EXPECT_FALSE(tabs.IsModified(GetParam().current));
        ASSERT_EQ(listener.saved.size(), 1u);
        EXPECT_EQ(listener.saved[0].uri, UriOf(target));
    }
    EXPECT_EQ(tabs.count(), 2);
}

// In theTabBefore, tab 1 with b.txt is edited and saved onto a.txt, which tab 0 holds: refused.
// The second row is the mirror image, so a search that looks only to one side of the current tab
// fails one of them. Where both numbers are equal, the tab that holds the target is the current
// one, and that must not count as another tab.
INSTANTIATE_TEST_SUITE_P(Targets, SaveAsTargetTest,
                         ::testing::Values(SaveAsTarget{"theTabBefore", 1, 0, true},
                                           SaveAsTarget{"theTabAfter", 0, 1, true},
                                           SaveAsTarget{"itsOwnDocumentInTheFirstTab", 0, 0, false},
                                           SaveAsTarget{"itsOwnDocumentInALaterTab", 1, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The editor opens documents up to 32 MiB: a file of that size gets past
// the bound (and is then refused for the NULs a sparse file holds), one
// byte more does not.
constexpr qint64 LargestDocument = qint64{32} * 1024 * 1024;

struct SizeRow
{
    const char* name;
    // Bytes added to LargestDocument: 0 gives a file of 33554432 bytes, 1 gives 33554433.
    qint64 overTheBound;
    // Both sizes end in an exception, so only this part of the message tells whether the size or
    // the content was the reason.
    const char* says;
};

void PrintTo(const SizeRow& row, std::ostream* out)
{
    *out << row.name;
}

class DocumentSizeTest : public TextDocumentDispatcherTest,
                         public ::testing::WithParamInterface<SizeRow>
{
};

TEST_P(DocumentSizeTest, isRefusedAsTooLargeOnlyPastTheEditorsBound)
{
    const QString path = dir.path() + QStringLiteral("/large.txt");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Growing the empty file by resize fills it with zeros without writing 32 MiB. The
        // enclosing block closes it before the dispatcher opens it.
        ASSERT_TRUE(file.resize(LargestDocument + GetParam().overTheBound));
    }
    try {
        dispatcher.OpenPath(path);
        FAIL() << "opened " << path.toStdString();
    } catch (const Common::Exception& exception) {
        const QString message = QString::fromWCharArray(exception.GetExceptionMessage());
        EXPECT_TRUE(message.contains(QLatin1String(GetParam().says))) << message.toStdString();
    }
    EXPECT_EQ(tabs.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DocumentSizeTest,
                         ::testing::Values(SizeRow{"atTheBound", 0, "not a text document"},
                                           SizeRow{"oneByteOver", 1, "too large"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Opening a recent entry through the dispatcher, as the module does.
struct RecentEntry
{
    const char* name;
    // Turns the recorded document at the path into the case at hand.
    std::function<void(const QString& path)> make;
    // Expected in two places at once: the message says the entry was removed, and the history no
    // longer holds it.
    bool removed;
};

void PrintTo(const RecentEntry& row, std::ostream* out)
{
    *out << row.name;
}

class RecentEntryTest : public TextDocumentDispatcherTest,
                        public ::testing::WithParamInterface<RecentEntry>
{
protected:
    // Resolves the store again at each call. The test depends on getting the one the dispatcher
    // works with, since what is recorded through here has to vanish through there.
    static boost::shared_ptr<Persistence::HistoryStore> History()
    {
        Common::NullLogContext log;
        return boost::dynamic_pointer_cast<Persistence::HistoryStore>(
            Persistence::Resolver::Instance().Resolve(Common::URI("zentrova.history://", true), log,
                                                      0x70));
    }

    // Compares the URI with the direct children of the root node, fetched anew, so a removal since
    // the last call is seen.
    static bool Holds(const Common::URI& uri)
    {
        Common::NullLogContext log;
        for (const auto& entry : History()->GetRootNode(log)->GetChildren()) {
            if (entry->GetURI() == uri)
                return true;
        }
        return false;
    }
};

TEST_P(RecentEntryTest, aDeletedDocumentLeavesTheHistoryAndOthersStay)
{
    // A folder of its own for the document, so that one case can delete the whole folder and leave
    // the fixture's temporary folder alone.
    QDir(dir.path()).mkdir(QStringLiteral("project"));
    const QString path = Create(QStringLiteral("project/notes.txt"), "text\n");
    const Common::URI uri = TextDocumentDispatcher::URIOf(path);
    // Entries left by an earlier test would otherwise still be there. The document is then
    // recorded while it exists, and only afterwards changed into the case.
    History()->ClearHistory();
    History()->RecordOpened(uri, L"notes.txt", false);
    GetParam().make(path);

    try {
        dispatcher.OpenDocument(uri, L"", L"", 35, L"");
        FAIL() << "opened " << path.toStdString();
    } catch (const Common::Exception& exception) {
        const QString message = QString::fromWCharArray(exception.GetExceptionMessage());
        EXPECT_TRUE(message.contains(path)) << message.toStdString();
        // Compares two truth values, so a message that claims a removal wrongly fails as well as
        // one that leaves it out.
        EXPECT_EQ(message.contains(QStringLiteral("was removed from the recent documents")),
                  GetParam().removed)
            << message.toStdString();
    }
    EXPECT_EQ(Holds(uri), !GetParam().removed);
    History()->ClearHistory();
}

// Only a file missing from a folder that still exists counts as deleted. A folder or FIFO in its
// place means the path is still taken, and a missing parent folder may come back with its drive,
// so those entries stay.
INSTANTIATE_TEST_SUITE_P(
    Entries, RecentEntryTest,
    ::testing::Values(RecentEntry{"deleted", [](const QString& path) { QFile::remove(path); },
                                  true},
                      RecentEntry{"replacedByAFolder",
                                  [](const QString& path) {
                                      // The name has to be free first: mkdir, and mkfifo in the
                                      // next case, fail on an existing one.
                                      QFile::remove(path);
                                      QDir().mkdir(path);
                                  },
                                  false},
                      RecentEntry{"swappedForAFifo",
                                  [](const QString& path) {
                                      QFile::remove(path);
                                      ::mkfifo(QFile::encodeName(path).constData(), 0666);
                                  },
                                  false},
                      RecentEntry{"folderGoneLikeAnUnpluggedDrive",
                                  [](const QString& path) {
                                      QDir(QFileInfo(path).absolutePath()).removeRecursively();
                                  },
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
