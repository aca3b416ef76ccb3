#include "host/Persistence/HistoryStore.h"
