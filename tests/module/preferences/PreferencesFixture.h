#pragma once

#include "support/ModuleFixture.h"

#include <QWidget>

#include <memory>

class QDialog;
class QPushButton;
class QSpinBox;

namespace Oru {
class IPreferencesHandler;
}

// The module loaded over a mocked host: the preferences plug-in the host
// creates, with a page widget to build into, and a history plug-in that the
// host's plug-in manager knows and whose properties action opens the
// "History Properties" dialog over `mainWindow`.
class PreferencesFixture : public TestSupport::ModuleFixture
{
protected:
    static const std::wstring pageId;
    static const std::wstring historyPluginId;

    PreferencesFixture();
    ~PreferencesFixture() override;

    Oru::IPreferencesHandler& Handler() const;
    void BuildPage();
    QSpinBox* PageSpinBox() const;
    QPushButton* PageClearButton() const;

    // Runs the properties action and returns the dialog it opened over the
    // main window the host names (`mainWindow` unless a test says otherwise).
    QDialog* OpenDialog(QWidget* over = nullptr);
    QList<QDialog*> Dialogs(QWidget* over = nullptr) const;

    static QSpinBox* SpinBoxOf(QWidget* widget);
    static QPushButton* ButtonOf(QWidget* widget, const char* objectName);
    // Clicks the spin box's up or down arrow where the user would.
    static void ClickArrow(QSpinBox* spinBox, bool up);

    // The store holds `count` entries and the given maximum; its call log
    // starts afresh.
    void Prepare(std::uint32_t maximum, std::size_t count);

    QWidget mainWindow;
    QWidget page;
    boost::shared_ptr<Oru::IPlugin> history;
    std::unique_ptr<Oru::IPlugin> preferences;
};
