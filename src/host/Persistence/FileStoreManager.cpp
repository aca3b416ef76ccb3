#include "host/Persistence/FileStoreManager.h"
