#include "host/Common/StaticStringTable.h"
