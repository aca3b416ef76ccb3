/*
 * Connects the two plug-ins under test to the mocked host and gives tests the moves a user or host
 * would make. The constructor registers the history plug-in and names `mainWindow` as the host's
 * window, so that a page or dialog can find both. A test usually calls Prepare to set up the
 * store, then BuildPage or OpenDialog, and reads the controls back by object name. The destructor
 * takes everything down in the reverse sense, before the module goes.
 */
#include "PreferencesFixture.h"

#include "framework/IActionState.h"
#include "framework/IActionTarget.h"
#include "framework/IPreferencesHandler.h"

#include <QDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>

using testing::Return;

const std::wstring PreferencesFixture::pageId = L"RecentorPlugin_Options";
const std::wstring PreferencesFixture::historyPluginId = L"RecentorPlugin.plugin.RecentorPlugin";

PreferencesFixture::PreferencesFixture()
    : history(module.CreatePlugin(L"RecentorPlugin")),
      preferences(module.CreatePlugin(L"RecentorPluginPreferences"))
{
    host.RegisterPlugin(historyPluginId, history);
    ON_CALL(*host.mainWindow, GetWidget()).WillByDefault(Return(&mainWindow));
    mainWindow.resize(640, 480);
}

// Everything the module made goes before the module is unloaded: the host's
// reference to the history plug-in, then the dialogs with their handlers.
PreferencesFixture::~PreferencesFixture()
{
    host.UnregisterPlugin(historyPluginId);
    history.reset();
    preferences.reset();
    qDeleteAll(Dialogs());
    // Objects handed to deleteLater would otherwise wait for an event loop that does not run here,
    // so their deletion is forced now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Oru::IPreferencesHandler& PreferencesFixture::Handler() const
{
    // A cast to a reference throws std::bad_cast if the plug-in lacks the interface, so a test
    // stops there instead of using a null pointer.
    return dynamic_cast<Oru::IPreferencesHandler&>(*preferences);
}

void PreferencesFixture::BuildPage()
{
    Handler().CreatePage(pageId, page.winId());
}

QSpinBox* PreferencesFixture::PageSpinBox() const
{
    return SpinBoxOf(const_cast<QWidget*>(&page));
}

QPushButton* PreferencesFixture::PageClearButton() const
{
    return ButtonOf(const_cast<QWidget*>(&page), "clearMRUListButton");
}

QDialog* PreferencesFixture::OpenDialog(QWidget* over)
{
    // The dialogs already open are noted first, so with one open, a second call returns the new
    // one and not the old.
    const auto before = Dialogs(over);
    auto& target = dynamic_cast<Oru::IActionTarget&>(*history);
    EXPECT_TRUE(target.HandleAction(L"HistoryNodeProperties", false,
                                    boost::shared_ptr<Oru::IActionState>(), false));
    for (QDialog* dialog : Dialogs(over)) {
        if (!before.contains(dialog))
            return dialog;
    }
    ADD_FAILURE() << "the properties action opened no dialog";
    return nullptr;
}

QList<QDialog*> PreferencesFixture::Dialogs(QWidget* over) const
{
    const QWidget* parent = over ? over : &mainWindow;
    return parent->findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly);
}

QSpinBox* PreferencesFixture::SpinBoxOf(QWidget* widget)
{
    return widget->findChild<QSpinBox*>(QStringLiteral("maxHistorySpinBox"));
}

QPushButton* PreferencesFixture::ButtonOf(QWidget* widget, const char* objectName)
{
    return widget->findChild<QPushButton*>(QString::fromLatin1(objectName));
}

void PreferencesFixture::ClickArrow(QSpinBox* spinBox, bool up)
{
    QStyleOptionSpinBox option;
    option.initFrom(spinBox);
    option.rect = spinBox->rect();
    option.subControls = QStyle::SC_All;
    option.buttonSymbols = spinBox->buttonSymbols();
    option.frame = spinBox->hasFrame();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect arrow = spinBox->style()->subControlRect(
        QStyle::CC_SpinBox, &option, up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, spinBox);
    // subControlRect answers in the spin box's own coordinates, which is what mouseClick expects.
    QTest::mouseClick(spinBox, Qt::LeftButton, Qt::NoModifier, arrow.center());
}

void PreferencesFixture::Prepare(std::uint32_t maximum, std::size_t count)
{
    std::vector<std::wstring> paths;
    for (std::size_t i = 0; i < count; ++i)
        paths.push_back(L"/home/user/Documents/report-" + std::to_wstring(i) + L".txt");
    Fill(paths);
    store->SetMaxHistoryItems(maximum);
    // Cleared last, so that the set-up's own SetMaxHistoryItems call is not counted by a test.
    store->calls.clear();
}
