#include "PreferencesDialog.h"

#include "BoundaryGuard.h"
#include "BuiltDialogs.h"
#include "Identifiers.h"
#include "RecentorPluginPreferences.h"
#include "ui_RecentorPreferencesDialog.h"

#include "host/CommonWidgets/CommonDialog.h"

#include <QKeySequence>
#include <QShortcut>

namespace Recentor {

namespace {

// Each run of the properties action builds a dialog and a handler; without
// this they would pile up under the main window until it closes. The dialog
// goes once it has finished (OK, Cancel, Escape, the window's close button):
// deleteLater, because OK's accept() runs before the handler's OnOk(), which
// must still find the handler and the page. The handler follows its dialog
// however that is destroyed, so it can never outlive the buttons and page
// widgets it points to.
void ReleaseWhenFinished(CommonWidgets::CommonDialog* dialog, RecentorPluginPreferences* handler)
{
    QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    QObject::connect(dialog, &QObject::destroyed, [handler]() {
        Guarded("releasing the dialog", [handler] { delete handler; });
    });
    BuiltDialogs::Track(dialog);
}

// F1 asks for the page's help as the host's preferences framework does.
void OfferHelp(CommonWidgets::CommonDialog* dialog, RecentorPluginPreferences* handler)
{
    auto* help = new QShortcut(QKeySequence::HelpContents, dialog);
    QObject::connect(help, &QShortcut::activated, handler, [handler] {
        Guarded("showing the help", [handler] {
            static_cast<Oru::IPreferencesHandler*>(handler)->ShowHelp(PreferencesPageId);
        });
    });
}

} // namespace

CommonWidgets::CommonDialog* CreatePreferencesDialog(QWidget* parent)
{
    auto* dialog =
        new CommonWidgets::CommonDialog(QString::fromStdWString(PreferencesDialogName), parent,
                                        Qt::WindowTitleHint | Qt::WindowSystemMenuHint, false);
    Ui::RecentorPreferencesDialog form;
    form.setupUi(dialog);

    auto* handler = new RecentorPluginPreferences;
    ReleaseWhenFinished(dialog, handler);

    // The page is found again by its native handle, the way the host's own
    // preferences framework hands pages over. A host failure here must not
    // leave a half-built dialog (and its handler) behind under the parent.
    try {
        QWidget* page = form.tabWidget->widget(0);
        static_cast<Oru::IPreferencesHandler*>(handler)->CreatePage(PreferencesPageId,
                                                                    page->winId());
    } catch (...) {
        delete dialog;
        throw;
    }

    // Connected after the page was filled, so that filling it does not
    // count as a change.
    if (handler->maxHistorySpinBox) {
        QObject::connect(handler->maxHistorySpinBox, SIGNAL(valueChanged(int)), handler,
                         SLOT(OnHistorySizeChanged(int)));
        // The page is built after the buttons, which would take the focus
        // first: the dialog opens on the count, the one thing to edit.
        handler->maxHistorySpinBox->setFocus(Qt::OtherFocusReason);
    }
    QObject::connect(form.applyButton, SIGNAL(clicked()), handler, SLOT(OnApply()));
    QObject::connect(form.okButton, SIGNAL(clicked()), handler, SLOT(OnOk()));
    handler->SetDialogButtons(form.applyButton, form.okButton);
    OfferHelp(dialog, handler);
    return dialog;
}

} // namespace Recentor
