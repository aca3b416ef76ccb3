/*
 * Declares a host application whose getters give the module service interfaces, while two
 * accessors give the owner the concrete fakes behind two of them.
 */
#pragma once

#include "host/Application/IApplication.h"

namespace RecentorFuzz {

// Declarations are enough here, since the class only holds shared pointers to these types and
// returns references.
class FakeExceptionReporter;
class FakeMessageService;

// A host application whose services record or ignore what the module asks.
class FakeApplication : public Oru::IApplication
{
public:
    FakeApplication();
    ~FakeApplication() override;

    boost::shared_ptr<Oru::IMessageService> GetMessageService() override;
    boost::shared_ptr<Oru::IPluginManager> GetPluginManager() override;
    boost::shared_ptr<Oru::IHelpService> GetHelpService() override;
    boost::shared_ptr<Oru::IPreferencesManager> GetPreferencesManager() override;
    boost::shared_ptr<Oru::IExceptionReporter> GetExceptionReporter() override;
    boost::shared_ptr<Oru::ILocationService> GetLocationService() override;

    FakeMessageService& Messages();
    const FakeExceptionReporter& Reporter() const;

private:
    // Kept by concrete type, so the accessors need no cast and the getters convert to the
    // interface.
    boost::shared_ptr<FakeMessageService> messages;
    boost::shared_ptr<FakeExceptionReporter> reporter;
};

} // namespace RecentorFuzz
