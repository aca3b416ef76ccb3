#include "host/Persistence/Resolver.h"

#include "host/Common/Exception.h"
#include "host/Common/Quoted.h"
#include "host/Common/URI.h"
#include "host/Persistence/HistoryStore.h"

#include <boost/make_shared.hpp>

namespace Persistence {

// Function-local so host and modules share the one registry in this library.
Resolver& Resolver::Instance()
{
    static Resolver resolver;
    return resolver;
}

Resolver::Resolver()
{
    stores.emplace(Common::URI(HistoryStoreUri, true).toString(),
                   boost::make_shared<HistoryStore>());
}

boost::shared_ptr<IFileStore> Resolver::Resolve(const Common::URI& uri, Common::ILogContext&,
                                                unsigned int flags)
{
    ObserveCall("Resolve", uri, flags);
    return Find(uri);
}

// URIs hold normal text, so the text is the key as it stands.
const boost::shared_ptr<IFileStore>& Resolver::Registered(const Common::URI& uri) const
{
    const auto found = stores.find(uri.toString());
    if (found == stores.end())
        throw Common::Exception(L"No file store is registered for the URI " +
                                Common::Quoted(uri.toString()) + L".");
    return found->second;
}

boost::shared_ptr<IFileStore> Resolver::Find(const Common::URI& uri) const
{
    return Registered(uri);
}

Resolver::Loan::Loan(Resolver& resolver, const Common::URI& uri)
    : resolver(resolver), store(resolver.Registered(uri).get())
{
    ++resolver.loans;
}

Resolver::Loan::~Loan()
{
    if (--resolver.loans > 0)
        return;
    // Moved out first: a retired store's destructor may call the resolver.
    const std::vector<boost::shared_ptr<IFileStore>> leaving = std::move(resolver.retired);
    resolver.retired.clear();
}

void Resolver::Retire(boost::shared_ptr<IFileStore> store)
{
    if (loans > 0 && store)
        retired.push_back(std::move(store));
}

void Resolver::SetCallObserver(CallObserver callObserver)
{
    observer = std::move(callObserver);
}

void Resolver::ObserveCall(const char* operation, const Common::URI& uri, unsigned int flags) const
{
    if (observer)
        observer(operation, uri, flags);
}

// Callers use a resolved store without testing it, so an empty one is
// refused here rather than handed out later.
void Resolver::Register(const Common::URI& uri, boost::shared_ptr<IFileStore> store)
{
    if (!store)
        throw Common::Exception(L"An empty file store cannot be registered for the URI " +
                                Common::Quoted(uri.toString()) + L".");
    // The store replaced or removed goes only once the registry is whole
    // again: its destructor may itself call the resolver.
    boost::shared_ptr<IFileStore>& slot = stores[uri.toString()];
    boost::shared_ptr<IFileStore> replaced = std::move(slot);
    slot = std::move(store);
    Retire(std::move(replaced));
}

void Resolver::Unregister(const Common::URI& uri)
{
    const auto found = stores.find(uri.toString());
    if (found == stores.end())
        return;
    boost::shared_ptr<IFileStore> removed = std::move(found->second);
    stores.erase(found);
    Retire(std::move(removed));
}

} // namespace Persistence
