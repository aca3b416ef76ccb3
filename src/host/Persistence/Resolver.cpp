#include "host/Persistence/Resolver.h"
