#include "ModuleStrings.h"

#include "host/Common/StaticStringTable.h"
#include "host/Common/StringLoader.h"

#include <QCoreApplication>
#include <QString>

#include <vector>

namespace Recentor {

namespace {

constexpr unsigned int ModuleTableNumber = 183;
const char* const TranslationContext = "ModuleStrings";

struct MessageText
{
    unsigned int id;
    const char* text; // UTF-8
};

// Marked for translation here and translated as they are read, so that the
// table holds the texts themselves in every language.
const MessageText MessageTexts[] = {
    {DefaultsReloadFailedId,
     QT_TRANSLATE_NOOP("ModuleStrings", "Reloading of the default values failed.")},
    {DefaultsFileCorruptId,
     QT_TRANSLATE_NOOP("ModuleStrings",
                       "The preferences file %1 is missing or corrupt. The default values could "
                       "not be restored. The error message reported is: %2")},
    {RecentorNotFoundId, QT_TRANSLATE_NOOP("ModuleStrings", "Recentor could not be found.")},
    {ConfirmClearHistoryId,
     QT_TRANSLATE_NOOP("ModuleStrings", "Are you sure you want to delete your history?")},
};
constexpr std::size_t MessageCount = sizeof(MessageTexts) / sizeof(MessageTexts[0]);

std::vector<std::wstring> WideTexts()
{
    std::vector<std::wstring> texts;
    for (const MessageText& message : MessageTexts)
        texts.push_back(QString::fromUtf8(message.text).toStdWString());
    return texts;
}

std::vector<Common::StaticStringTable::StringEntry> Rows(const std::vector<std::wstring>& texts)
{
    std::vector<Common::StaticStringTable::StringEntry> rows;
    for (std::size_t index = 0; index < MessageCount; ++index)
        rows.push_back({MessageTexts[index].id, texts[index].c_str()});
    return rows;
}

const std::vector<std::wstring> ModuleTexts = WideTexts();
const std::vector<Common::StaticStringTable::StringEntry> ModuleStrings = Rows(ModuleTexts);

// Registered for as long as the module is loaded; the loader copies the
// texts, so unloading leaves it nothing that points into this file.
const Common::StaticStringTable ModuleStringTable(ModuleTableNumber, ModuleStrings.data(),
                                                  ModuleStrings.size());

} // namespace

std::wstring GetModuleString(unsigned int id)
{
    const std::wstring text = Common::StringLoader::Instance().GetString(id);
    return QCoreApplication::translate(TranslationContext,
                                       QString::fromStdWString(text).toUtf8().constData())
        .toStdWString();
}

} // namespace Recentor
