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
boost::shared_ptr<IFileStore> Resolver::Find(const Common::URI& uri) const
{
    const auto found = stores.find(uri.toString());
    if (found == stores.end())
        throw Common::Exception(L"No file store is registered for the URI " +
                                Common::Quoted(uri.toString()) + L".");
    return found->second;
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
    stores[uri.toString()] = std::move(store);
}

void Resolver::Unregister(const Common::URI& uri)
{
    stores.erase(uri.toString());
}

} // namespace Persistence
