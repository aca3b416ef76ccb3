#include "host/Kit/Preferences/HostPreferencesDialog.h"

#include "host/Kit/Preferences/PreferencesPages.h"
#include "host/Kit/Preferences/TypedNumbers.h"
#include "host/Kit/Session/FailureGuard.h"

#include "host/CommonWidgets/ButtonPadding.h"

#include "framework/IPreferencesHandler.h"
#include "framework/IState.h"
#include "host/Application/MemoryStateData.h"

#include <boost/make_shared.hpp>

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace HostKit {

namespace {

// The event that tells a handler its page is about to go away.
constexpr int PageClosingEvent = 2;

// The history page's clear button: a confirmed clear disables it, and that
// clear has already taken place by the time the host hears of the click.
const char* const ClearButtonName = "clearMRUListButton";

// Each plug-in's state now; empty where saving it failed halfway, since a
// partial state must never be taken for the real one.
std::vector<boost::shared_ptr<HostServices::MemoryStateData>>
SaveStates(const PreferencesPages& pages, const FailureGuard& guard)
{
    std::vector<boost::shared_ptr<HostServices::MemoryStateData>> saved;
    for (const auto& state : pages.GetStates()) {
        auto data = boost::make_shared<HostServices::MemoryStateData>();
        if (!guard.Run([&] { state->SaveState(data); }))
            data.reset();
        saved.push_back(data);
    }
    return saved;
}

} // namespace

HostPreferencesDialog::HostPreferencesDialog(const PreferencesPages& pages,
                                             const FailureGuard& guard,
                                             std::function<void()> applied, QWidget* parent)
    : QDialog(parent), pages(pages), guard(guard), applied(std::move(applied)),
      pageList(new QListWidget(this)), pageStack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("hostPreferencesDialog"));
    setWindowTitle(tr("Preferences"));
    pageList->setObjectName(QStringLiteral("pageList"));
    pageList->setMaximumWidth(160);

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                       QDialogButtonBox::Apply | QDialogButtonBox::RestoreDefaults |
                                       QDialogButtonBox::Help,
                                   this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        OnApply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
            &HostPreferencesDialog::OnApply);
    connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            &HostPreferencesDialog::OnRestoreDefaults);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &HostPreferencesDialog::OnHelp);
    buttons->button(QDialogButtonBox::Help)->setShortcut(QKeySequence::HelpContents);
    // Qt's own texts carry no mnemonic for Apply, and in some languages name
    // them apart from a plug-in's own dialog: one term, one key everywhere.
    buttons->button(QDialogButtonBox::Apply)->setText(tr("&Apply"));
    buttons->button(QDialogButtonBox::RestoreDefaults)->setText(tr("Restore &Defaults"));
    // Qt's texts of the others follow the language only where Qt's own
    // catalogues are installed.
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    buttons->button(QDialogButtonBox::Help)->setText(tr("Help"));
    CommonWidgets::PadButtons(buttons);

    auto* body = new QHBoxLayout;
    body->addWidget(pageList);
    body->addWidget(pageStack, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);

    BuildPages();
    connect(pageList, &QListWidget::currentRowChanged, pageStack, &QStackedWidget::setCurrentIndex);
    pageList->setCurrentRow(0);
    const bool hasPages = !pages.GetPages().empty();
    for (QDialogButtonBox::StandardButton button :
         {QDialogButtonBox::RestoreDefaults, QDialogButtonBox::Help})
        buttons->button(button)->setEnabled(hasPages);
    TakeTypedNumbersFirst(this);
    FocusFirstField();
    // Nothing to apply until the user changes something.
    SetApplyEnabled(false);
    KeepChanges();
    resize(520, 320);
}

HostPreferencesDialog::~HostPreferencesDialog() = default;

void HostPreferencesDialog::BuildPages()
{
    if (pages.GetPages().empty()) {
        pageList->addItem(tr("General"));
        pageStack->addWidget(new QLabel(tr("No plug-in offers preferences."), pageStack));
        return;
    }
    for (const PreferencesPages::Page& page : pages.GetPages()) {
        pageList->addItem(page.title);
        auto* container = new QWidget(pageStack);
        container->setObjectName(QString::fromStdWString(page.pageId));
        pageStack->addWidget(container);
        // Handlers find their parent by its native window, so the page needs one.
        const WId window = container->winId();
        guard.Run([&page, window] { page.handler->CreatePage(page.pageId, window); });
        WatchForChanges(container);
    }
}

// The pages are built after the buttons, which would take the focus first.
void HostPreferencesDialog::FocusFirstField()
{
    QWidget* page = pageStack->currentWidget();
    if (!page)
        return;
    for (QWidget* field : page->findChildren<QWidget*>()) {
        if ((field->focusPolicy() & Qt::TabFocus) && field->isEnabled()) {
            field->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void HostPreferencesDialog::WatchForChanges(QWidget* page)
{
    for (QSpinBox* spinBox : page->findChildren<QSpinBox*>()) {
        connect(spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
                &HostPreferencesDialog::OnPageChanged);
        // Typing that is not yet a valid number is a change too.
        if (auto* edit = spinBox->findChild<QLineEdit*>())
            connect(edit, &QLineEdit::textEdited, this, &HostPreferencesDialog::OnPageChanged);
    }
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
        if (button->objectName() == QLatin1String(ClearButtonName)) {
            // Connected after the handler's own slot, so this runs once the
            // handler has asked and cleared.
            connect(button, &QAbstractButton::clicked, this,
                    [this, button] { OnClearClicked(button); });
        } else if (button->isCheckable()) {
            connect(button, &QAbstractButton::toggled, this, &HostPreferencesDialog::OnPageChanged);
        }
    }
}

void HostPreferencesDialog::OnPageChanged()
{
    SetApplyEnabled(true);
}

// A confirmed clear is what the user asked to keep: Cancel keeps it, and
// what the dialog changed before it. Changes still waiting for Apply stay
// waiting.
void HostPreferencesDialog::OnClearClicked(QWidget* clearButton)
{
    if (clearButton->isEnabled())
        return;
    KeepChanges();
    if (applied)
        applied();
}

void HostPreferencesDialog::KeepChanges()
{
    changes.assign(pages.GetStates().size(), StateChanges());
}

void HostPreferencesDialog::NoteChanges(const std::function<void()>& change)
{
    const auto before = SaveStates(pages, guard);
    change();
    const auto after = SaveStates(pages, guard);
    for (size_t index = 0; index < changes.size() && index < before.size(); ++index) {
        if (before[index] && after[index])
            changes[index].Add(*before[index], *after[index]);
    }
}

// Made on the state as it is now, which may hold what other instances
// saved while the dialog was open.
void HostPreferencesDialog::TakeBackChanges()
{
    const auto& states = pages.GetStates();
    const auto current = SaveStates(pages, guard);
    for (size_t index = 0; index < changes.size() && index < current.size(); ++index) {
        auto undone = boost::make_shared<HostServices::MemoryStateData>();
        if (current[index] && changes[index].Undo(*current[index], *undone))
            guard.Run([&] { states[index]->RestoreState(undone); });
    }
}

void HostPreferencesDialog::SetApplyEnabled(bool enabled)
{
    buttons->button(QDialogButtonBox::Apply)->setEnabled(enabled && !pages.GetPages().empty());
}

void HostPreferencesDialog::OnApply()
{
    for (Oru::IPreferencesHandler* handler : pages.GetHandlers())
        guard.Run([handler] { handler->Apply(); });
    KeepChanges();
    SetApplyEnabled(false);
    if (applied)
        applied();
}

void HostPreferencesDialog::OnRestoreDefaults()
{
    const int index = pageStack->currentIndex();
    if (index < 0 || index >= static_cast<int>(pages.GetPages().size()))
        return;
    const PreferencesPages::Page& page = pages.GetPages()[static_cast<size_t>(index)];
    // The defaults are written at once; Apply keeps them, Cancel undoes them.
    NoteChanges(
        [this, &page] { guard.Run([&page] { page.handler->RestoreDefaults(page.pageId); }); });
    SetApplyEnabled(true);
    if (applied)
        applied();
}

void HostPreferencesDialog::OnHelp()
{
    const int index = pageStack->currentIndex();
    if (index < 0 || index >= static_cast<int>(pages.GetPages().size()))
        return;
    const PreferencesPages::Page& page = pages.GetPages()[static_cast<size_t>(index)];
    guard.Run([&page] { page.handler->ShowHelp(page.pageId); });
}

void HostPreferencesDialog::done(int result)
{
    if (!pagesReleased) {
        pagesReleased = true;
        if (result != Accepted) {
            TakeBackChanges();
            if (applied)
                applied();
        }
        for (const PreferencesPages::Page& page : pages.GetPages())
            guard.Run([&page] { page.handler->OnPageEvent(page.pageId, PageClosingEvent); });
    }
    QDialog::done(result);
}

} // namespace HostKit
