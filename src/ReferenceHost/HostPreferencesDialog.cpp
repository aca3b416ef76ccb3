/*
 * Builds the Preferences dialog around pages that plug-in handlers supply, and routes its buttons
 * back to those handlers. List rows, stack indexes and `pages.GetPages()` share one order, so the
 * current stack index is enough to find the handler of the page shown. Handler calls run through
 * `guard`. Closing by any button passes through `done`, which tells the handlers before the dialog
 * hides.
 */
#include "HostPreferencesDialog.h"

#include "FailureGuard.h"
#include "PreferencesPages.h"

#include "framework/IPreferencesHandler.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ReferenceHost {

namespace {

// The event that tells a handler its page is about to go away.
constexpr int PageClosingEvent = 2;

} // namespace

// `pages` and `guard` are kept as references, so both must outlive the dialog. `applied` may be an
// empty function.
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

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply |
            QDialogButtonBox::RestoreDefaults | QDialogButtonBox::Help,
        this);
    buttons->setObjectName(QStringLiteral("buttons"));
    // Applying comes before `accept`, which leads to `done`: handlers must read their pages before
    // they hear that these are closing.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        OnApply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A button box has signals of its own for OK, Cancel and Help, but not for Apply and Restore
    // Defaults, so these two are wired by their clicks.
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
            &HostPreferencesDialog::OnApply);
    connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            &HostPreferencesDialog::OnRestoreDefaults);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &HostPreferencesDialog::OnHelp);

    auto* body = new QHBoxLayout;
    body->addWidget(pageList);
    body->addWidget(pageStack, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);

    // `BuildPages` leaves at least one row, a placeholder if need be, so selecting row 0
    // afterwards is valid.
    BuildPages();
    connect(pageList, &QListWidget::currentRowChanged, pageStack, &QStackedWidget::setCurrentIndex);
    pageList->setCurrentRow(0);
    // With only the placeholder there is no page to act on; OK and Cancel stay enabled so that the
    // dialog can be closed.
    const bool hasPages = !pages.GetPages().empty();
    for (QDialogButtonBox::StandardButton button :
         {QDialogButtonBox::Apply, QDialogButtonBox::RestoreDefaults, QDialogButtonBox::Help})
        buttons->button(button)->setEnabled(hasPages);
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
        // The container is in the stack before the handler fills it, so the indexes stay aligned
        // even if `CreatePage` adds nothing.
        guard.Run([&page, window] { page.handler->CreatePage(page.pageId, window); });
    }
}

void HostPreferencesDialog::OnApply()
{
    // `Apply` takes no page id, so this walks the handlers and not the pages.
    for (Oru::IPreferencesHandler* handler : pages.GetHandlers())
        guard.Run([handler] { handler->Apply(); });
    if (applied)
        applied();
}

void HostPreferencesDialog::OnRestoreDefaults()
{
    // The placeholder gives index 0 while the page count is 0, so the upper bound rejects it; an
    // empty stack would give -1.
    const int index = pageStack->currentIndex();
    if (index < 0 || index >= static_cast<int>(pages.GetPages().size()))
        return;
    const PreferencesPages::Page& page = pages.GetPages()[static_cast<size_t>(index)];
    guard.Run([&page] { page.handler->RestoreDefaults(page.pageId); });
    if (applied)
        applied();
}

void HostPreferencesDialog::OnHelp()
{
    // The same bounds as in `OnRestoreDefaults` keep the placeholder from being looked up as a
    // page.
    const int index = pageStack->currentIndex();
    if (index < 0 || index >= static_cast<int>(pages.GetPages().size()))
        return;
    const PreferencesPages::Page& page = pages.GetPages()[static_cast<size_t>(index)];
    guard.Run([&page] { page.handler->ShowHelp(page.pageId); });
}

void HostPreferencesDialog::done(int result)
{
    // Set before the loop, the flag keeps a repeated or nested `done` from announcing the closing
    // twice.
    if (!pagesReleased) {
        pagesReleased = true;
        for (const PreferencesPages::Page& page : pages.GetPages())
            guard.Run([&page] { page.handler->OnPageEvent(page.pageId, PageClosingEvent); });
    }
    QDialog::done(result);
}

} // namespace ReferenceHost
